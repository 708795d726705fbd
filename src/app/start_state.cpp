/*
 * Always answers Normal, so main opens the window with show().
 */
#include "app/internal/start_state.h"

namespace app {

StartState PlatformStartState() {
    return StartState::Normal;
}

} // namespace app
