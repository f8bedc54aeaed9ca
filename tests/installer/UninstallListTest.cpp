/*
 * Checks the order an UninstallList keeps: a fixed header, then the sections in the order of their
 * first entries.
 */
#include "installer/functions/UninstallList.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

TEST(UninstallList, StartsWithItsHeader) {
    EXPECT_EQ(installer::functions::UninstallList().lines(),
              (std::vector<std::string>{"// Informationen zur Deinstallation",
                                        "// Automatisch erzeugt von Ostrak-Setup 2.0", ""}));
}

// add puts a line directly below its section's heading and keeps duplicates, so a, b, b reads b,
// b, a.
TEST(UninstallList, NewestLineFirstWithinItsSection) {
    installer::functions::UninstallList list;
    list.add("dateien", "a");
    list.add("ordner", "o");
    list.add("dateien", "b");
    list.add("dateien", "b");
    const std::vector<std::string> body(list.lines().begin() + 3, list.lines().end());
    EXPECT_EQ(body, (std::vector<std::string>{"[dateien]", "b", "b", "a", "[ordner]", "o"}));
}

// addOnce searches the named section only, so "k" may stand in all three. Repeating it in
// "registry" does not move it above "l".
TEST(UninstallList, AddOnceLeavesALineItsSectionHolds) {
    installer::functions::UninstallList list;
    list.addOnce("registry", "k");
    list.add("dateien", "k");
    list.addOnce("registry", "l");
    list.addOnce("registry", "k");
    list.addOnce("dateien", "k");
    list.addOnce("ordner", "k");
    const std::vector<std::string> body(list.lines().begin() + 3, list.lines().end());
    EXPECT_EQ(body, (std::vector<std::string>{"[registry]", "l", "k", "[dateien]", "k", "[ordner]",
                                              "k"}));
}

} // namespace
