/*
 * Looks up the German description of a game variant in a fixed table of four texts.
 */
#include "game/ui/dialogs/VariantTexts.h"

#include <array>

namespace zorbel::ui::dialogs {

QString variantDescription(int index) {
    // The position in the table is the variant's index, so reordering entries changes which text a
    // variant gets.
    static const std::array<const char*, 4> kDescriptions{
        "Hierbei handelt es sich um die klassische\rMensch-ärgere-Dich-nicht-Variante. Jeder "
        "Spieler hat\rvier Figuren.",
        "Eine Variation von Ostrak-Software:\rJeder Spieler hat fünf Figuren, es gibt "
        "insgesamt\r16 Felder mehr - diese Spielart dauert deutlich länger.",
        "Eine Variation von Ostrak-Software:\rJeder Spieler hat zwar nur vier Figuren, es "
        "gibt\raber auch hier 16 Felder mehr, was das Spiel etwas länger macht.",
        "Eine neue Variation von Ostrak-Software:\rJeder Spieler hat nur drei Figuren, es gibt "
        "20 Felder weniger.\rDies ist ein ziemlich schnelles Spiel!",
    };
    // Tested while still signed: -1 is caught here, whereas the cast below would make it a huge
    // index.
    if (index < 0 || index >= static_cast<int>(kDescriptions.size()))
        return {};
    return QString::fromUtf8(kDescriptions[static_cast<std::size_t>(index)]);
}

} // namespace zorbel::ui::dialogs
