#pragma once

#include <QString>

namespace zorbel::ui::dialogs {

// The description the new-game dialog shows below its variant list; "\r" marks line breaks.
// Empty for an index outside 0 to 3.
QString variantDescription(int index);

} // namespace zorbel::ui::dialogs
