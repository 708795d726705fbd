#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The string setting of that name in the value of an XSETTINGS manager's _XSETTINGS_SETTINGS
// property (the XSETTINGS protocol's layout, in either byte order); none where the setting is
// missing, is not a string, or the data ends before it does. The data comes from another program
// on the display, so no length in it is trusted.
[[nodiscard]] std::optional<std::string> XSettingsString(std::string_view data,
                                                         std::string_view name);

} // namespace app
