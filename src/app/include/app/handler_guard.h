#pragma once

#include "app/application.h"

#include <exception>
#include <utility>

namespace app {

// Wraps an event handler so that an exception it raises stops at the edge of the handler and
// goes to the application object, instead of unwinding through Qt's signal code; and so that it
// does not run at all while an error box is open. The window is disabled then, but an event that
// still reached a handler would change the inputs or the price behind the box.
template <class Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... arguments) {
        if (TApplication::ErrorBoxShown())
            return;
        try {
            handler(std::forward<decltype(arguments)>(arguments)...);
        } catch (...) {
            TApplication::HandleException(std::current_exception());
        }
    };
}

} // namespace app
