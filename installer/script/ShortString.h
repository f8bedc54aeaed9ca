#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace installer::script {

// A script text: a length byte and up to 255 characters, held inline so that values need no
// heap. Texts longer than 255 characters are cut.
class ShortString {
public:
    static constexpr size_t kMaxLength = 255;

    ShortString()
        : length_(0) {}
    explicit ShortString(std::string_view text) { assign(text); }
    ShortString(const ShortString& other)
        : length_(other.length_) {
        std::memcpy(chars_, other.chars_, length_);
    }
    ShortString& operator=(const ShortString& other) {
        length_ = other.length_;
        std::memmove(chars_, other.chars_, length_);
        return *this;
    }

    std::string_view view() const { return {chars_, length_}; }
    size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    // The first byte of a text's storage is its length byte.
    uint8_t firstByte() const { return length_; }

    void clear() { length_ = 0; }
    // An empty view may carry no pointer at all, which memmove must not see even for 0 bytes.
    void assign(std::string_view text) {
        length_ = uint8_t(std::min(text.size(), kMaxLength));
        if (length_ > 0)
            std::memmove(chars_, text.data(), length_);
    }
    void append(std::string_view text) {
        const size_t added = std::min(text.size(), kMaxLength - length_);
        if (added == 0)
            return;
        std::memmove(chars_ + length_, text.data(), added);
        length_ = uint8_t(length_ + added);
    }

    friend bool operator==(const ShortString& a, const ShortString& b) {
        return a.view() == b.view();
    }

private:
    uint8_t length_;
    char chars_[kMaxLength];
};

} // namespace installer::script
