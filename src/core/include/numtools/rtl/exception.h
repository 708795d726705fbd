#pragma once

#include <exception>
#include <string>
#include <utility>

namespace numtools::rtl {

// Base of every error that the application object shows to the user. The message is kept as
// a full std::string: it may carry what the user typed, NUL bytes included, which what()
// alone would cut short.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that does not read as the value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

} // namespace numtools::rtl
