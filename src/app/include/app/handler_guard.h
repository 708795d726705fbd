#pragma once

#include "app/application.h"

#include <exception>
#include <utility>

// Wraps an event handler so that an exception it raises stops at the edge of the handler and
// goes to the application object, instead of unwinding through Qt's signal code.
template <class Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)](auto&&... arguments) {
        try {
            handler(std::forward<decltype(arguments)>(arguments)...);
        } catch (...) {
            TApplication::HandleException(std::current_exception());
        }
    };
}
