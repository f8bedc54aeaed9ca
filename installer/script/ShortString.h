#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace installer {

// A script text: a length byte and up to 255 characters, held inline so that values need no
// heap. Texts longer than 255 characters are cut.
class ShortString {
public:
    static constexpr size_t MaxLength = 255;

    ShortString()
        : m_length(0) {}
    explicit ShortString(std::string_view text) { assign(text); }
    ShortString(const ShortString& other)
        : m_length(other.m_length) {
        std::memcpy(m_chars, other.m_chars, m_length);
    }
    ShortString& operator=(const ShortString& other) {
        m_length = other.m_length;
        std::memmove(m_chars, other.m_chars, m_length);
        return *this;
    }

    std::string_view view() const { return {m_chars, m_length}; }
    size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    // The first byte of a text's storage is its length byte.
    uint8_t firstByte() const { return m_length; }

    void clear() { m_length = 0; }
    // An empty view may carry no pointer at all, which memmove must not see even for 0 bytes.
    void assign(std::string_view text) {
        m_length = uint8_t(std::min(text.size(), MaxLength));
        if (m_length > 0)
            std::memmove(m_chars, text.data(), m_length);
    }
    void append(std::string_view text) {
        const size_t added = std::min(text.size(), MaxLength - m_length);
        if (added == 0)
            return;
        std::memmove(m_chars + m_length, text.data(), added);
        m_length = uint8_t(m_length + added);
    }

    friend bool operator==(const ShortString& a, const ShortString& b) {
        return a.view() == b.view();
    }

private:
    uint8_t m_length;
    char m_chars[MaxLength];
};

} // namespace installer
