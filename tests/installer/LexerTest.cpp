/*
 * Fixes how tokenize() turns script lines into tokens: their text, kind, line and column. Most
 * rules stand in one table of LexCase entries, which kindsOf() reduces to text and kind after
 * lex() has checked and removed the end token. Separate tests cover positions, the length limit,
 * character codes that fail to convert, and moving a TokenCursor over the finished tokens. The
 * last test covers the step before the lexer, where splitScriptLines() cuts raw bytes into the
 * lines that tokenize() takes.
 */
#include "installer/script/Lexer.h"

#include "installer/script/ScriptText.h"

#include <gtest/gtest.h>

using namespace installer;

namespace {

// The kind is a plain int so that the table can mix named constants with bare numbers. Renumbering
// a kind therefore breaks the table.
struct Expected {
    std::string text;
    int kind;
};

// Checks that the list ends with the end token and takes it off, so that the tables need not
// repeat it. Calling back() relies on tokenize() giving at least that token even for no lines.
std::vector<installer::script::Token> lex(const std::vector<std::string>& lines) {
    std::vector<installer::script::Token> tokens = installer::script::tokenize(lines);
    EXPECT_EQ(tokens.back().kind, installer::script::TkEnd);
    tokens.pop_back();
    return tokens;
}

std::vector<Expected> kindsOf(const std::vector<std::string>& lines) {
    std::vector<Expected> result;
    for (const installer::script::Token& token : lex(lines))
        result.push_back({token.text, token.kind});
    return result;
}

// EXPECT_EQ compares whole vectors and finds this operator by argument-dependent lookup, so it has
// to stay in the namespace of Expected.
bool operator==(const Expected& a, const Expected& b) {
    return a.text == b.text && a.kind == b.kind;
}

// gtest finds this by the same lookup and prints text and kind on a mismatch; without it a failure
// would show only raw bytes.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{\"" << e.text << "\", " << e.kind << "}";
}

// The name becomes part of the test name, so it must be unique in the table and consist of letters
// and digits only.
struct LexCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<Expected> tokens;
};

class LexerTokens : public testing::TestWithParam<LexCase> {};

TEST_P(LexerTokens, GivesTheTokens) {
    EXPECT_EQ(kindsOf(GetParam().lines), GetParam().tokens);
}

// Keywords come out in capitals whatever their spelling, names as written. A comment needs a blank
// before its slashes; directly behind a number they are two division signs, and the note is read
// as a name. Hexadecimal numbers are signed 32-bit values, so $FFFFFFFF is -1. A character code
// keeps its low byte: 321 - 256 = 65, the letter A. Blanks between operator characters vanish,
// even over a line end, but names end only at blanks and separators, and neither a tab nor && is
// one.
INSTANTIATE_TEST_SUITE_P(
    Lexer, LexerTokens,
    testing::Values(
        LexCase{"KeywordBeforeParen",
                {"if(x)"},
                {{"IF", installer::script::TkIf}, {"(", 9}, {"x", 51}, {")", 10}}},
        LexCase{"MixedCaseKeyword",
                {"If (x)"},
                {{"IF", installer::script::TkIf}, {"(", 9}, {"x", 51}, {")", 10}}},
        LexCase{"UpperKeyword",
                {"IF (x)"},
                {{"IF", installer::script::TkIf}, {"(", 9}, {"x", 51}, {")", 10}}},
        LexCase{"FunctionNameStartingLikeKeyword",
                {"iffy(x)"},
                {{"iffy", installer::script::TkFunctionName}, {"(", 9}, {"x", 51}, {")", 10}}},
        LexCase{"CommentAfterSpace", {"x = 1 // note"}, {{"x", 51}, {"=", 23}, {"1", 1}}},
        LexCase{"SlashesBehindNumber",
                {"x = 1// note"},
                {{"x", 51}, {"=", 23}, {"1", 1}, {"/", 19}, {"/", 19}, {"note", 51}}},
        LexCase{"SpacesInStringCollapse",
                {"s = \"a    b\";"},
                {{"s", 51}, {"=", 23}, {"a b", installer::script::TkString}, {";", 15}}},
        LexCase{"HexNumber", {"$1F"}, {{"31", installer::script::TkNumber}}},
        LexCase{"HexAllOnesIsMinusOne", {"$FFFFFFFF"}, {{"-1", installer::script::TkNumber}}},
        LexCase{"LoneDollarIsZero", {"$"}, {{"0", installer::script::TkNumber}}},
        LexCase{"CharacterCode", {"#65"}, {{"A", installer::script::TkString}}},
        LexCase{"CharacterCodeLowByte", {"#321"}, {{"A", installer::script::TkString}}},
        LexCase{"AssignmentsJoinAcrossLines", {"a =", "= b"}, {{"a", 51}, {"==", 24}, {"b", 51}}},
        LexCase{"BracketsJoin",
                {"int [ ]"},
                {{"INT", installer::script::TkInt}, {"[]", installer::script::TkBrackets}}},
        LexCase{"DecrementBetweenNames", {"a - -b"}, {{"a", 51}, {"--", 34}, {"b", 51}}},
        LexCase{"AndWithoutSpacesIsOneName", {"a&&b"}, {{"a&&b", 51}}},
        LexCase{"AndBetweenSpaces", {"a && b"}, {{"a", 51}, {"&&", 25}, {"b", 51}}},
        LexCase{"TypedefIsCapitalName", {"typedef x"}, {{"TYPEDEF", 51}, {"x", 51}}},
        LexCase{
            "StringAfterReturnWithoutSpace", {"return\"x\";"}, {{"return\"x\"", 51}, {";", 15}}},
        LexCase{"TabIsPartOfAToken", {"a\tb c"}, {{"a\tb", 51}, {"c", 51}}},
        LexCase{"UnclosedStringIsDropped", {"x \"abc", "y"}, {{"x", 51}, {"y", 51}}},
        LexCase{"AllOperators",
                {"+= -= *= /= %= ++ != <= >= < > ! % ] ["},
                {{"+=", 33},
                 {"-=", 35},
                 {"*=", 36},
                 {"/=", 37},
                 {"%=", 54},
                 {"++", 32},
                 {"!=", 22},
                 {"<=", 30},
                 {">=", 31},
                 {"<", 20},
                 {">", 21},
                 {"!", 27},
                 {"%", 53},
                 {"]", 56},
                 {"[", 55}}},
        LexCase{"KeywordsOfAllKinds",
                {"while for return else true false bool string void do"},
                {{"WHILE", 6},
                 {"FOR", 7},
                 {"RETURN", 8},
                 {"ELSE", 29},
                 {"TRUE", 60},
                 {"FALSE", 61},
                 {"BOOL", 41},
                 {"STRING", 42},
                 {"VOID", 52},
                 {"DO", 59}}}),
    [](const testing::TestParamInfo<LexCase>& info) { return std::string(info.param.name); });

TEST(Lexer, ColumnsFollowTheNormalisedLine) {
    // "  int   x;" normalises to "int x; ": the keyword has its first column, a name the column
    // of the separator behind it, a separator its own.
    const std::vector<installer::script::Token> tokens = lex({"  int   x;", "s = \"ab\";"});
    // Three tokens from the first line and four from the second. An ASSERT, because the indexes
    // below would otherwise reach past the end.
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].column, 1);
    // In "int x; " the x stands in column 5 and the semicolon in column 6, so both tokens report
    // 6.
    EXPECT_EQ(tokens[1].column, 6);
    EXPECT_EQ(tokens[2].column, 6);
    EXPECT_EQ(tokens[1].line, 1);
    EXPECT_EQ(tokens[3].line, 2);
    // The name s stands in column 1 and the blank that ends it in column 2.
    EXPECT_EQ(tokens[3].column, 2);
    EXPECT_EQ(tokens[4].column, 3);
    // The literal carries the column of the character before its closing quote.
    EXPECT_EQ(tokens[5].text, "ab");
    // The opening quote is in column 5, so the b is in column 7 and the closing quote in column 8.
    EXPECT_EQ(tokens[5].column, 7);
}

TEST(Lexer, JoinedOperatorKeepsThePositionOfItsFirstPart) {
    const std::vector<installer::script::Token> tokens = lex({"a =", "= b"});
    EXPECT_EQ(tokens[1].line, 1);
    EXPECT_EQ(tokens[1].column, 3);
}

TEST(Lexer, LongTextsAreCutTo255Characters) {
    // With its two quotes the literal has 256 characters, one more than the limit.
    const std::string inner(254, 'a');
    const std::vector<installer::script::Token> tokens = lex({"\"" + inner + "\""});
    ASSERT_EQ(tokens.size(), 1u);
    // Cut to 255 the literal loses its closing quote and becomes a name.
    EXPECT_EQ(tokens[0].kind, installer::script::TkName);
    EXPECT_EQ(tokens[0].text.size(), 255u);

    // 253 characters and two quotes make exactly 255, so the literal survives and the token holds
    // the text without quotes.
    const std::vector<installer::script::Token> fits = lex({"\"" + std::string(253, 'b') + "\""});
    EXPECT_EQ(fits[0].kind, installer::script::TkString);
    EXPECT_EQ(fits[0].text.size(), 253u);
}

TEST(Lexer, EmptyScriptGivesOnlyTheEndToken) {
    const std::vector<installer::script::Token> tokens = installer::script::tokenize({});
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, installer::script::TkEnd);
    // Lines and columns count from 1, so 0 marks a position outside the script.
    EXPECT_EQ(tokens[0].line, 0);
    EXPECT_EQ(tokens[0].column, 0);
}

TEST(Lexer, CharacterCodeThatIsNoNumberIsAConversionError) {
    // A letter, nothing at all, a value too large for 32 bits, and a digit followed by a letter. A
    // lone # is an error, whereas the lone $ in the table counts as zero.
    for (const char* text : {"#x", "#", "#99999999999", "#1a"}) {
        try {
            installer::script::tokenize({std::string("s = ") + text + ";"});
            ADD_FAILURE() << text;
        } catch (const installer::script::ConversionError& error) {
            // Searches for the fixed part only, since the message also quotes the text that
            // failed.
            EXPECT_NE(std::string(error.what()).find("ist kein gültiger Integerwert"),
                      std::string::npos);
        }
    }
}

TEST(Lexer, CursorMovesAndRestores) {
    const std::vector<installer::script::Token> tokens = installer::script::tokenize({"a b"});
    installer::script::TokenCursor cursor(tokens);
    EXPECT_EQ(cursor.currentToken().text, "a");
    // nextToken() and nextKind() hand out the token under the cursor and move on afterwards, so
    // the first call still gives "a".
    EXPECT_EQ(cursor.nextToken().text, "a");
    // The cursor now stands on "b", so restoring this position brings "b" back even after the end
    // was reached.
    const size_t saved = cursor.position();
    EXPECT_EQ(cursor.nextKind(), installer::script::TkName);
    EXPECT_EQ(cursor.nextKind(), installer::script::TkEnd);
    // The end token stays under the cursor.
    EXPECT_EQ(cursor.nextKind(), installer::script::TkEnd);
    cursor.setCurrentToken(saved);
    EXPECT_EQ(cursor.currentToken().text, "b");
}

TEST(ScriptText, SplitsAtEveryLineEndAndStopsAtZero) {
    // The explicit length keeps the bytes behind the zero in the array; without it the text would
    // already end at "d" and the cut would go untested. A carriage return with a line feed counts
    // as one line end, so no empty line follows "a".
    const QByteArray text("a\r\nb\rc\nd\0e\nf", 13);
    EXPECT_EQ(installer::script::splitScriptLines(text),
              (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(installer::script::splitScriptLines("x\n\ny"),
              (std::vector<std::string>{"x", "", "y"}));
    // An empty text has no lines at all, not one empty line.
    EXPECT_TRUE(installer::script::splitScriptLines("").empty());
}

} // namespace
