#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zorbel::store {

struct HighScoreEntry {
    QString name = QStringLiteral("---"); // at most 50 characters
    std::int32_t points = 0;
    QString date = QStringLiteral("---"); // "dd.mm.yyyy", at most 20 characters

    friend bool operator==(const HighScoreEntry&, const HighScoreEntry&) = default;
};

// The 16 best results, ranked by points. Entry 16 is kept and saved but never shown.
class HighScoreList {
public:
    static constexpr std::size_t kEntryCount = 16;
    static constexpr std::size_t kShownEntries = 15;
    static constexpr std::size_t kImageSize = 1220;
    static constexpr std::size_t kNameLength = 50;
    static constexpr std::size_t kDateLength = 20;
    using Image = std::array<std::uint8_t, kImageSize>;

    void clear() { entries_ = {}; }

    // rank 1 to 16
    const HighScoreEntry& entry(std::size_t rank) const { return entries_.at(rank - 1); }

    // The result replaces entry 16, also when it has fewer points, and is ranked in below
    // every entry with the same points.
    void enter(const QString& name, std::int32_t points, const QDate& date);

    // 16 bubbling passes; equal points keep their order.
    void sort();

    // The plain file image: entries at 76-byte steps, then the byte-sum checksum at 1216.
    Image toImage() const;
    // nullopt when the checksum does not match or a length byte is out of range.
    static std::optional<HighScoreList> fromImage(std::span<const std::uint8_t, kImageSize> image);

    friend bool operator==(const HighScoreList&, const HighScoreList&) = default;

private:
    std::array<HighScoreEntry, kEntryCount> entries_;
};

QString highScoreDateText(const QDate& date);

} // namespace zorbel::store
