#include "app/internal/xsettings.h"

#include <cstdint>

namespace app {

namespace {

constexpr std::uint8_t kIntegerSetting = 0;
constexpr std::uint8_t kStringSetting = 1;
constexpr std::uint8_t kColourSetting = 2;
constexpr std::uint8_t kMostSignificantFirst = 1;

// Reads the data front to back; once a read runs past its end, every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    bool Ok() const { return ok_; }

    void SetByteOrder(std::uint8_t order) { bigEndian_ = order == kMostSignificantFirst; }

    std::uint32_t Number(std::size_t bytes) {
        if (!Has(bytes))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            const auto byte =
                static_cast<std::uint8_t>(data_[at_ + (bigEndian_ ? i : bytes - 1 - i)]);
            value = value << 8 | byte;
        }
        at_ += bytes;
        return value;
    }

    // `length` bytes, then the padding that brings the next field to a multiple of four.
    std::string_view Text(std::uint32_t length) {
        const std::size_t padded = (std::size_t{length} + 3) / 4 * 4;
        if (!Has(padded))
            return {};
        const std::string_view text = data_.substr(at_, length);
        at_ += padded;
        return text;
    }

    void Skip(std::size_t bytes) {
        if (Has(bytes))
            at_ += bytes;
    }

private:
    bool Has(std::size_t bytes) {
        ok_ = ok_ && bytes <= data_.size() - at_;
        return ok_;
    }

    std::string_view data_;
    std::size_t at_ = 0;
    bool bigEndian_ = false;
    bool ok_ = true;
};

} // namespace

std::optional<std::string> XSettingsString(std::string_view data, std::string_view name) {
    Reader reader(data);
    reader.SetByteOrder(static_cast<std::uint8_t>(reader.Number(1)));
    reader.Skip(3);
    reader.Number(4); // the manager's serial
    const std::uint32_t count = reader.Number(4);
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        const auto type = static_cast<std::uint8_t>(reader.Number(1));
        reader.Skip(1);
        const std::string_view settingName = reader.Text(reader.Number(2));
        reader.Number(4); // the serial of its last change
        switch (type) {
        case kIntegerSetting:
            reader.Skip(4);
            break;
        case kStringSetting: {
            const std::string_view value = reader.Text(reader.Number(4));
            if (reader.Ok() && settingName == name)
                return std::string(value);
            break;
        }
        case kColourSetting:
            reader.Skip(8);
            break;
        default:
            // A type of a later protocol: its length is unknown, so nothing after it can be read.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace app
