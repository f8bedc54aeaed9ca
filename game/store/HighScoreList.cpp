/*
 * Turns a ranked list of results into a fixed 1220-byte image and back. A new result overwrites
 * the last entry and is then bubbled up to its rank. An image is taken back only when its byte sum
 * matches and the text fields can be read; scrambling and file access are left to the callers.
 */
#include "game/store/HighScoreList.h"

#include "game/store/ShortString.h"

#include <QtEndian>
#include <numeric>
#include <utility>

namespace zorbel::store {

namespace {

// Entries are packed without gaps: the name's length byte and 50 characters take bytes 0 to 50,
// the points 51 to 54, the date's length byte and 20 characters 55 to 75.
constexpr std::size_t kEntrySize = 76;
constexpr std::size_t kPointsOffset = 51;
constexpr std::size_t kDateOffset = 55;
constexpr std::size_t kChecksumOffset = HighScoreList::kEntryCount * kEntrySize; // 1216

// At most 1216 × 255 = 310,080, so the sum cannot overflow.
std::uint32_t byteSum(std::span<const std::uint8_t> bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
}

} // namespace

void HighScoreList::enter(const QString& name, std::int32_t points, const QDate& date) {
    entries_.back() = {fitShortString(name, kNameLength), points,
                       fitShortString(highScoreDateText(date), kDateLength)};
    sort();
}

void HighScoreList::sort() {
    // The inner loop runs down the list, so a new best result at the end rises one rank per pass
    // and needs 15 passes from rank 16 to 1.
    for (std::size_t pass = 0; pass < kEntryCount; ++pass) {
        for (std::size_t i = 1; i < kEntryCount; ++i) {
            // Strictly less, or equal neighbours would change places on every pass.
            if (entries_[i - 1].points < entries_[i].points)
                std::swap(entries_[i - 1], entries_[i]);
        }
    }
}

HighScoreList::Image HighScoreList::toImage() const {
    Image image{};
    for (std::size_t k = 0; k < kEntryCount; ++k) {
        const std::span<std::uint8_t> entry = std::span(image).subspan(k * kEntrySize, kEntrySize);
        putShortString(entry.first(1 + kNameLength), entries_[k].name);
        qToLittleEndian<qint32>(entries_[k].points, entry.data() + kPointsOffset);
        putShortString(entry.subspan(kDateOffset, 1 + kDateLength), entries_[k].date);
    }
    // Taken last, over the finished entries with their zero padding.
    const std::uint32_t checksum = byteSum(std::span(image).first(kChecksumOffset));
    qToLittleEndian<quint32>(checksum, image.data() + kChecksumOffset);
    return image;
}

std::optional<HighScoreList>
HighScoreList::fromImage(std::span<const std::uint8_t, kImageSize> image) {
    if (byteSum(image.first(kChecksumOffset)) !=
        qFromLittleEndian<quint32>(image.data() + kChecksumOffset))
        return std::nullopt;

    HighScoreList list;
    for (std::size_t k = 0; k < kEntryCount; ++k) {
        const auto entry = image.subspan(k * kEntrySize, kEntrySize);
        const std::optional<QString> name = getShortString(entry.first(1 + kNameLength));
        const std::optional<QString> date =
            getShortString(entry.subspan(kDateOffset, 1 + kDateLength));
        if (!name || !date)
            return std::nullopt;
        // The order in the file is kept; nothing is ranked again here.
        list.entries_[k] = {*name, qFromLittleEndian<qint32>(entry.data() + kPointsOffset), *date};
    }
    return list;
}

QString highScoreDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace zorbel::store
