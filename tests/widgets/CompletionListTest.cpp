/*
 * Checks how a sorted name list trims, orders, limits and searches its entries. Expected orders
 * are written out as literal lists, while searches are judged by whether the entry found starts
 * with the prefix, because several entries can be a right answer. The last test compares the
 * search with a plain scan of the whole list.
 */
#include "widgets/CompletionList.h"

#include <gtest/gtest.h>

namespace {

QStringList names(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// What a search may return: any entry that starts with the prefix, letter case ignored.
bool matches(const QString& entry, const QString& prefix) {
    return entry.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

TEST(CompletionListTest, SortsWithoutRegardToCaseAndKeepsCaseVariants) {
    widgets::CompletionList list;
    // Seven inputs leave four entries. Blanks around a name are cut off, so "  anna " is kept as
    // "anna" beside "Anna", while the second "Anna" and the two blank names are dropped.
    for (const QString& name : names({"bernd", "Anna", "  anna ", "Clara", "Anna", "", "   "}))
        list.add(name);
    EXPECT_EQ(list.entries(), names({"Anna", "anna", "bernd", "Clara"}));
}

TEST(CompletionListTest, AddAllSortsOnceAndRemovesExactDuplicates) {
    widgets::CompletionList list;
    list.add(QStringLiteral("Zora"));
    list.addAll(names({"Bernd", "anna", "Anna", "bernd", "Bernd", " Zora", "Ätze"}));
    // "Ätze" comes after "Zora", so the order is not that of a German dictionary. " Zora" loses
    // its blank and merges with the entry added before the bulk call.
    EXPECT_EQ(list.entries(), names({"Anna", "anna", "Bernd", "bernd", "Zora", "Ätze"}));
}

TEST(CompletionListTest, OrderDoesNotDependOnInsertionOrder) {
    widgets::CompletionList one;
    widgets::CompletionList other;
    for (const char* name : {"anna", "Anna", "ANNA"})
        one.add(QString::fromUtf8(name));
    for (const char* name : {"ANNA", "anna", "Anna"})
        other.add(QString::fromUtf8(name));
    EXPECT_EQ(one.entries(), other.entries());
}

TEST(CompletionListTest, HoldsAtMostTwentyFiveThousandNames) {
    widgets::CompletionList list;
    QStringList many;
    // Ten names more than the list may hold; five padded digits make each of them distinct.
    for (int i = 0; i < 25010; ++i)
        many << QStringLiteral("Spieler%1").arg(i, 5, 10, QLatin1Char('0'));
    list.addAll(many);
    EXPECT_EQ(list.count(), widgets::CompletionList::kMaxCount);
    list.add(QStringLiteral("Neu"));
    EXPECT_EQ(list.count(), widgets::CompletionList::kMaxCount);
    EXPECT_EQ(list.find(QStringLiteral("Neu")), -1);
    // Clearing makes room again, so the name that the full list refused is now stored, at index 0.
    list.clear();
    list.add(QStringLiteral("Neu"));
    EXPECT_EQ(list.find(QStringLiteral("neu")), 0);
}

TEST(CompletionListTest, FindsAPrefixInEitherCase) {
    widgets::CompletionList list;
    list.addAll(names({"anna", "Anna", "Bernd", "Clara", "Claudia"}));
    for (const char* prefix : {"an", "AN", "aN", "Anna", "ANNA"}) {
        const qsizetype found = list.find(QString::fromUtf8(prefix));
        ASSERT_GE(found, 0) << prefix;
        EXPECT_TRUE(matches(list.at(found), QStringLiteral("anna"))) << prefix;
    }
    EXPECT_TRUE(matches(list.at(list.find(QStringLiteral("clau"))), QStringLiteral("Claudia")));
    EXPECT_EQ(list.find(QStringLiteral("Annab")), -1);
    EXPECT_EQ(list.find(QStringLiteral("Dora")), -1);
    EXPECT_EQ(widgets::CompletionList().find(QStringLiteral("a")), -1);
}

TEST(CompletionListTest, BinarySearchAgreesWithAScanOverALargeList) {
    widgets::CompletionList list;
    QStringList many;
    // 7919 shares no factor with 20000, so each number from 0 to 19999 turns up once, in shuffled
    // order. Even i give upper-case letters and odd i lower-case ones.
    for (int i = 0; i < 20000; ++i)
        many << QStringLiteral("%1name%2")
                    .arg(QChar(i % 2 ? 'a' + i % 26 : 'A' + i % 26))
                    .arg(i * 7919 % 20000);
    list.addAll(many);
    // Two prefixes must miss: "bname99999" because the numbers end at 19999, and "mname12345"
    // because M comes from even i, whose numbers are even too.
    for (const QString& prefix :
         {QStringLiteral("a"), QStringLiteral("Qname1"), QStringLiteral("zNAME19"),
          QStringLiteral("mname12345"), QStringLiteral("bname99999"), QStringLiteral("x")}) {
        bool exists = false;
        for (const QString& entry : list.entries())
            exists = exists || matches(entry, prefix);
        const qsizetype found = list.find(prefix);
        EXPECT_EQ(found >= 0, exists) << prefix.toStdString();
        if (found >= 0) {
            EXPECT_TRUE(matches(list.at(found), prefix)) << prefix.toStdString();
        }
    }
}
