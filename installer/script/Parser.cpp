/*
 * Builds a syntax tree from the token list by recursive descent with backtracking. A rule either
 * consumes its tokens and returns a node, or fails with the cursor back where it began, so the
 * next alternative starts from the same token. Failures go through one shared position, text and
 * flag: the message furthest into the script survives, and the flag is cleared only when a new
 * top-level item begins. Expressions pass down a ladder of chain rules to parsePrimary.
 * parseTokens returns the outcome silently, while parseScript also shows the error.
 */
#include "installer/script/Parser.h"

#include "installer/script/Lexer.h"
#include "installer/script/MessageBox.h"

#include <initializer_list>

namespace installer::script {

namespace {

// Leaves the whole recursion at once; run catches it. position is the token the cursor stood on
// when the limit was passed.
struct NestingTooDeep {
    size_t position;
};

bool isOneOf(int kind, std::initializer_list<int> kinds) {
    for (int k : kinds) {
        if (k == kind)
            return true;
    }
    return false;
}

// Runs once over one token list. It keeps references to that list, which must outlive it, be
// non-empty and end with a TkEnd token: run reads the first token, and parseProgram stops on that
// kind. The cursor stays on the last token when told to go on, so current() is valid at the end of
// the script too.
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens)
        : tokens_(tokens)
        , cursor_(tokens) {}

    ParseOutcome run() {
        auto tree = std::make_unique<SyntaxTree>();
        tree_ = tree.get();
        SyntaxNode* program = tree_->makeNode(NkProgram, tokens_.front());
        tree_->setRoot(program);
        try {
            parseProgram(program);
        } catch (const NestingTooDeep& tooDeep) {
            // An attempt may already have recorded something further on, and record would then
            // drop this message; resetting the position first lets it win.
            furthest_ = -1;
            record("Zu tief verschachtelt", tooDeep.position);
        }
        // errorText_ may hold leftovers of attempts that another rule made good, so the flag alone
        // decides.
        if (errorFlag_)
            return {nullptr, errorText_};
        return {std::move(tree), {}};
    }

private:
    // Counts blocks and expressions together. Statement bodies, parentheses, indexes, call
    // arguments and negations all nest through parseBlock or parseExpression, so guarding these
    // two bounds the depth of the recursion.
    class NestingGuard {
    public:
        explicit NestingGuard(Parser& parser)
            : parser_(parser) {
            if (++parser_.nesting_ > kMaxParseNesting)
                throw NestingTooDeep{parser_.cursor_.position()};
        }
        ~NestingGuard() { --parser_.nesting_; }

    private:
        Parser& parser_;
    };

    int current() const { return cursor_.currentToken().kind; }
    size_t position() const { return cursor_.position(); }
    const Token& token(size_t position) const { return tokens_[position]; }
    SyntaxNode* make(int kind, size_t at, std::string text = {}) {
        return tree_->makeNode(kind, token(at), std::move(text));
    }
    // Consumes the current token when it has the kind.
    bool accept(int kind) {
        if (current() != kind)
            return false;
        cursor_.nextToken();
        return true;
    }
    SyntaxNode* fail(size_t start) {
        cursor_.setCurrentToken(start);
        return nullptr;
    }
    SyntaxNode* failAt(size_t start, const char* message, size_t at) {
        record(message, at);
        return fail(start);
    }

    // Outer rules report after inner ones and often at earlier tokens, so the furthest position
    // wins, and at equal positions the first message. In INT f() { x = ; }, counting tokens from
    // 0, the block records token 4 and the assignment token 6; the later complaints about tokens 5
    // and 1 are dropped. The flag is raised even when the text is not replaced.
    void record(const std::string& message, size_t at) {
        errorFlag_ = true;
        if (static_cast<long long>(at) <= furthest_)
            return;
        furthest_ = static_cast<long long>(at);
        const Token& t = token(at);
        errorText_ = message + "\rZeile: " + std::to_string(t.line) +
                     ", Spalte: " + std::to_string(t.column);
    }

    // A top-level item is a function definition or a declaration with its semicolon. The function
    // is tried first, so even INT x; raises the flag, as x is no function name; once the
    // declaration fits, the break leads back to the reset. If neither fits, the flag is still up
    // on the next turn of the inner loop, and parsing ends at the first faulty item.
    void parseProgram(SyntaxNode* program) {
        for (;;) {
            errorFlag_ = false;
            for (;;) {
                if (current() == TkEnd || errorFlag_)
                    return;
                if (SyntaxNode* function = parseFunctionDefinition()) {
                    program->append(function);
                    break;
                }
                if (SyntaxNode* declaration = parseDeclaration()) {
                    if (accept(TkSemicolon)) {
                        program->append(declaration);
                        break;
                    }
                    record("Semikolon erwartet", position());
                }
            }
        }
    }

    // VOID is possible only here. The node carries the function's name and is given type,
    // parameters and body in that order; for an empty parameter list append is called with null.
    SyntaxNode* parseFunctionDefinition() {
        const size_t start = position();
        if (!isOneOf(current(), {TkInt, TkBool, TkStringType, TkVoid}))
            return failAt(start, "Rückgabetyp erwartet", start);
        SyntaxNode* type = make(current(), start);
        cursor_.nextToken();
        const size_t namePosition = position();
        if (!accept(TkFunctionName))
            return failAt(start, "Funktionsbezeichner erwartet", namePosition);
        bool parametersOk = false;
        SyntaxNode* parameters = parseParameterList(parametersOk);
        if (!parametersOk)
            return fail(start);
        SyntaxNode* body = parseBlock();
        if (!body)
            return fail(start);
        SyntaxNode* function = make(NkFunctionDefinition, start, token(namePosition).text);
        function->append(type);
        function->append(parameters);
        function->append(body);
        return function;
    }

    // Null with ok set for "()".
    SyntaxNode* parseParameterList(bool& ok) {
        ok = false;
        const size_t start = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer auf erwartet", start);
        if (accept(TkCloseParen)) {
            ok = true;
            return nullptr;
        }
        SyntaxNode* list = make(NkParameterList, start);
        SyntaxNode* parameter = parseParameter();
        if (!parameter)
            return fail(start);
        list->append(parameter);
        for (;;) {
            if (accept(TkCloseParen)) {
                ok = true;
                return list;
            }
            const size_t at = position();
            if (!accept(TkComma)) {
                // Both messages concern the same token, so the second never replaces the first;
                // the second call is there to rewind.
                record("Klammer zu erwartet nach parameter-def-list", at);
                return failAt(start, "Komma erwartet", at);
            }
            parameter = parseParameter();
            if (!parameter)
                return failAt(start, "Klammer zu erwartet nach parameter-def-list", at);
            list->append(parameter);
        }
    }

    SyntaxNode* parseParameter() {
        const size_t start = position();
        if (!isOneOf(current(), {TkInt, TkBool, TkStringType}))
            return failAt(start, "Datentyp erwartet", start);
        SyntaxNode* declaration = make(NkDeclaration, start);
        declaration->append(make(current(), start));
        cursor_.nextToken();
        const size_t namePosition = position();
        if (!accept(TkName))
            return failAt(start, "Bezeichner erwaret", namePosition);
        declaration->append(make(TkName, namePosition, token(namePosition).text));
        return declaration;
    }

    SyntaxNode* parseDeclaration() {
        const size_t start = position();
        if (!isOneOf(current(), {TkInt, TkBool, TkStringType}))
            return failAt(start, "Datentyp erwartet", start);
        SyntaxNode* declaration = make(NkDeclaration, start);
        SyntaxNode* type = make(current(), start);
        declaration->append(type);
        cursor_.nextToken();
        size_t namePosition = position();
        if (!accept(TkName))
            return failAt(start, "Bezeichner erwartet", namePosition);
        declaration->append(make(TkName, namePosition, token(namePosition).text));
        const size_t markPosition = position();
        // The mark hangs below the type, not the name, and may follow only the first name: INT
        // a[], b yields a type with the mark, then a, then b.
        if (accept(TkBrackets))
            type->append(make(NkArrayMark, markPosition));
        while (accept(TkComma)) {
            namePosition = position();
            if (!accept(TkName))
                return failAt(start, "Bezeichner erwartet", namePosition);
            declaration->append(make(TkName, namePosition, token(namePosition).text));
        }
        return declaration;
    }

    // Returns a block node in both forms, so x = 1; and { x = 1; } give the same shape, and {}
    // gives a block without children. The single statement is tried first; no statement starts
    // with a brace, so that attempt fails at once on {. For the same reason a bare block cannot
    // stand as a statement inside another.
    SyntaxNode* parseBlock() {
        NestingGuard guard(*this);
        const size_t start = position();
        if (SyntaxNode* statement = parseStatement()) {
            SyntaxNode* block = make(NkBlock, start);
            block->append(statement);
            return block;
        }
        if (!accept(TkOpenBrace))
            return fail(start);
        SyntaxNode* block = make(NkBlock, start);
        while (!accept(TkCloseBrace)) {
            SyntaxNode* statement = parseStatement();
            if (!statement)
                return fail(start);
            block->append(statement);
        }
        return block;
    }

    // A construct that must be followed by ";".
    template <typename Rule> SyntaxNode* withSemicolon(Rule rule) {
        const size_t start = position();
        SyntaxNode* node = (this->*rule)();
        if (!node)
            return nullptr;
        const size_t at = position();
        if (accept(TkSemicolon))
            return node;
        return failAt(start, "Semikolon erwartet", at);
    }

    // Each alternative begins with a different token kind, so at most one can match and the order
    // does not change the tree. Only parseDeclaration records a message about the very first
    // token, which is why an unknown statement is reported as a missing data type. A lone
    // semicolon matches nothing.
    SyntaxNode* parseStatement() {
        if (SyntaxNode* node = withSemicolon(&Parser::parseAssignment))
            return node;
        if (SyntaxNode* node = parseIf())
            return node;
        if (SyntaxNode* node = withSemicolon(&Parser::parseCall))
            return node;
        if (SyntaxNode* node = parseReturn())
            return node;
        if (SyntaxNode* node = parseWhile())
            return node;
        if (SyntaxNode* node = parseDo())
            return node;
        if (SyntaxNode* node = parseFor())
            return node;
        return withSemicolon(&Parser::parseDeclaration);
    }

    // "[" expression "]" after a name; false (with the cursor unchanged) when it does not match.
    bool parseIndex(SyntaxNode* name, size_t start) {
        const size_t bracket = position();
        // No bracket means no index, which is a success too. An empty pair arrives as the single
        // token TkBrackets and is not taken for an index.
        if (!accept(TkOpenBracket))
            return true;
        SyntaxNode* index = parseExpression();
        if (!index) {
            failAt(start, "Ausdruck erwartet", bracket);
            return false;
        }
        const size_t at = position();
        if (!accept(TkCloseBracket)) {
            failAt(start, "Eckige Klammer zu erwartet", at);
            return false;
        }
        name->append(index);
        return true;
    }

    // Serves statements as well as the first and third parts of FOR, so the semicolon is left to
    // the caller. The operator's kind becomes the node's kind: x += 2 gives TkPlusAssign with x
    // and 2 as children, while x++ has x alone.
    SyntaxNode* parseAssignment() {
        const size_t start = position();
        if (!accept(TkName))
            return fail(start);
        SyntaxNode* target = make(TkName, start, token(start).text);
        const size_t bracket = position();
        const bool indexed = current() == TkOpenBracket;
        if (!parseIndex(target, start))
            return nullptr;
        const size_t operatorPosition = position();
        const int kind = current();
        if (isOneOf(kind, {TkAssign, TkPlusAssign, TkMinusAssign, TkStarAssign, TkSlashAssign,
                           TkPercentAssign})) {
            cursor_.nextToken();
            SyntaxNode* value = parseExpression();
            if (!value)
                return failAt(start, "Ausdruck erwartet", indexed ? bracket : operatorPosition);
            SyntaxNode* assignment = make(kind, operatorPosition);
            assignment->append(target);
            assignment->append(value);
            return assignment;
        }
        if (isOneOf(kind, {TkIncrement, TkDecrement})) {
            cursor_.nextToken();
            SyntaxNode* step = make(kind, operatorPosition);
            step->append(target);
            return step;
        }
        return failAt(start, "Zuweisungsoperator erwartet", operatorPosition);
    }

    // Children are the condition, the then-block and, if present, the else-block. The innermost
    // open IF takes an ELSE first: in IF (a) IF (b) x = 1; ELSE x = 2; the ELSE belongs to b. ELSE
    // IF needs no rule of its own, as parseBlock wraps the second IF in a block.
    SyntaxNode* parseIf() {
        const size_t start = position();
        if (!accept(TkIf))
            return nullptr;
        const size_t open = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer auf erwartet", open);
        SyntaxNode* condition = parseExpression();
        if (!condition)
            return fail(start);
        const size_t close = position();
        if (!accept(TkCloseParen))
            return failAt(start, "Klammer zu erwartet nach if-cond", close);
        SyntaxNode* thenBlock = parseBlock();
        if (!thenBlock)
            return fail(start);
        SyntaxNode* node = make(NkIf, start);
        node->append(condition);
        node->append(thenBlock);
        if (accept(TkElse)) {
            SyntaxNode* elseBlock = parseBlock();
            if (!elseBlock)
                return fail(start);
            node->append(elseBlock);
        }
        return node;
    }

    // Used both as a statement and as an operand; the arguments become the children, none for f().
    SyntaxNode* parseCall() {
        const size_t start = position();
        if (!accept(TkFunctionName))
            return nullptr;
        const size_t open = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer auf erwartet", open);
        SyntaxNode* call = make(NkCall, start, token(start).text);
        // A failed argument only leaves the loop; the check for the closing parenthesis then makes
        // the call fail. After a comma the loop condition is tested again, so f(a,) is accepted
        // with one argument.
        while (current() != TkCloseParen) {
            SyntaxNode* argument = parseExpression();
            if (!argument)
                break;
            call->append(argument);
            if (!accept(TkComma))
                break;
        }
        const size_t close = position();
        if (!accept(TkCloseParen))
            return failAt(start, "Klammer zu erwartet nach funktionsaufruf", close);
        return call;
    }

    SyntaxNode* parseReturn() {
        const size_t start = position();
        if (!accept(TkReturn))
            return nullptr;
        // A value is required, also in VOID functions: RETURN; fails with a message at the
        // keyword.
        SyntaxNode* value = parseExpression();
        if (!value)
            return failAt(start, "Ausdruck erwartet", start);
        const size_t at = position();
        if (!accept(TkSemicolon))
            return failAt(start, "Semikolon erwartet", at);
        SyntaxNode* node = make(TkReturn, start);
        node->append(value);
        return node;
    }

    SyntaxNode* parseWhile() {
        const size_t start = position();
        if (!accept(TkWhile))
            return nullptr;
        const size_t open = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer Auf erwartet", open);
        SyntaxNode* condition = parseExpression();
        if (!condition)
            return fail(start);
        const size_t close = position();
        if (!accept(TkCloseParen))
            return failAt(start, "Klammer zu erwartet nach prewhile", close);
        SyntaxNode* body = parseBlock();
        if (!body)
            return fail(start);
        SyntaxNode* node = make(TkWhile, start);
        node->append(condition);
        node->append(body);
        return node;
    }

    SyntaxNode* parseDo() {
        const size_t start = position();
        if (!accept(TkDo))
            return nullptr;
        SyntaxNode* body = parseBlock();
        if (!body)
            return failAt(start, "Anweisung(en) erwartet", start);
        const size_t whilePosition = position();
        if (!accept(TkWhile))
            return failAt(start, "\"while\" erwartet", whilePosition);
        const size_t open = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer Auf erwartet", whilePosition);
        SyntaxNode* condition = parseExpression();
        if (!condition)
            return failAt(start, "Bedingung erwartet", open);
        const size_t close = position();
        if (!accept(TkCloseParen))
            return failAt(start, "Klammer zu erwartet nach postwhile cond", close);
        // The children follow the source, body before condition, the reverse of parseWhile.
        SyntaxNode* node = make(TkDo, start);
        node->append(body);
        node->append(condition);
        return node;
    }

    // All three parts are required, and the outer two must be assignments, so a declaration does
    // not fit as the start. Children are start, condition, step and body.
    SyntaxNode* parseFor() {
        const size_t start = position();
        if (!accept(TkFor))
            return nullptr;
        const size_t open = position();
        if (!accept(TkOpenParen))
            return failAt(start, "Klammer auf erwartet", open);
        SyntaxNode* initial = parseAssignment();
        if (!initial)
            return failAt(start, "Startbedingung erwartet", open);
        const size_t firstSemicolon = position();
        if (!accept(TkSemicolon))
            return failAt(start, "Semikolon erwartet", firstSemicolon);
        SyntaxNode* condition = parseExpression();
        // parsePrimary stays silent when no operand begins, so the message points at the last
        // delimiter that was read.
        if (!condition)
            return failAt(start, "Abbruchbedinung erwartet", firstSemicolon);
        const size_t secondSemicolon = position();
        if (!accept(TkSemicolon))
            return failAt(start, "Semikolon erwartet", secondSemicolon);
        SyntaxNode* step = parseAssignment();
        if (!step)
            return failAt(start, "Schleifenzähl-Anweisung erwartet", secondSemicolon);
        const size_t close = position();
        if (!accept(TkCloseParen))
            return failAt(start, "Klammer zu erwartet nach for-dekl", close);
        SyntaxNode* body = parseBlock();
        if (!body)
            return failAt(start, "Anweisungsblock erwartet", close);
        SyntaxNode* node = make(TkFor, start);
        node->append(initial);
        node->append(condition);
        node->append(step);
        node->append(body);
        return node;
    }

    using OperandRule = SyntaxNode* (Parser::*)();

    // operand { operator operand }, left-associative; a missing right operand ends the chain
    // before its operator.
    SyntaxNode* parseChain(OperandRule operand, std::initializer_list<int> operators,
                           const char* missingOperand) {
        SyntaxNode* left = (this->*operand)();
        if (!left)
            return nullptr;
        // Each round wraps what was read so far as the left child: a - b - c becomes (a - b) - c.
        while (isOneOf(current(), operators)) {
            const size_t operatorPosition = position();
            const int kind = current();
            cursor_.nextToken();
            SyntaxNode* right = (this->*operand)();
            if (!right) {
                // For x = a + ; this records the plus sign; the caller then misses its semicolon
                // at that same token, and its message is dropped. Levels that pass null leave the
                // report to the caller.
                if (missingOperand)
                    record(missingOperand, operatorPosition);
                // The operator is given back because what stands before it is still a complete
                // operand; the caller decides whether it can go on from there.
                cursor_.setCurrentToken(operatorPosition);
                break;
            }
            SyntaxNode* node = make(kind, operatorPosition);
            node->append(left);
            node->append(right);
            left = node;
        }
        return left;
    }

    // The chains bind more tightly the further down they are called: + and - are loosest, then * /
    // %, then ||, then &&, then comparisons. So a + 1 < b is read as a + (1 < b), and a * b || c
    // as a * (b || c); any other grouping needs parentheses.
    SyntaxNode* parseExpression() {
        NestingGuard guard(*this);
        return parseChain(&Parser::parseTerm, {TkPlus, TkMinus}, "T1 erwartet");
    }
    SyntaxNode* parseTerm() {
        return parseChain(&Parser::parseDisjunction, {TkStar, TkSlash, TkPercent}, nullptr);
    }
    SyntaxNode* parseDisjunction() {
        return parseChain(&Parser::parseConjunction, {TkOr}, nullptr);
    }
    SyntaxNode* parseConjunction() {
        return parseChain(&Parser::parseComparison, {TkAnd}, nullptr);
    }
    SyntaxNode* parseComparison() {
        return parseChain(&Parser::parsePrimary,
                          {TkEqual, TkNotEqual, TkLess, TkGreater, TkLessEqual, TkGreaterEqual},
                          nullptr);
    }

    // Returns null without a message when no operand starts here, so that the caller can name what
    // it expected.
    SyntaxNode* parsePrimary() {
        const size_t start = position();
        // The reference points into the token list, not into the cursor, and so remains valid
        // after nextToken().
        const Token& t = cursor_.currentToken();
        switch (t.kind) {
        case TkNumber:
        case TkString:
            cursor_.nextToken();
            return make(t.kind, start, t.text);
        case TkTrue:
        case TkFalse:
            cursor_.nextToken();
            return make(t.kind, start);
        case TkOpenParen: {
            cursor_.nextToken();
            SyntaxNode* inner = parseExpression();
            if (!inner)
                return fail(start);
            const size_t close = position();
            if (!accept(TkCloseParen))
                return failAt(start, "Klammer zu erwartet bei t5", close);
            // Parentheses leave no node of their own; they show only in the shape of the tree.
            return inner;
        }
        case TkNot: {
            cursor_.nextToken();
            // The operand is a whole expression, so !a == b is read as !(a == b), and !a + b as
            // !(a + b).
            SyntaxNode* operand = parseExpression();
            if (!operand)
                return fail(start);
            SyntaxNode* node = make(TkNot, start);
            node->append(operand);
            return node;
        }
        case TkFunctionName:
            return parseCall();
        case TkName: {
            cursor_.nextToken();
            SyntaxNode* name = make(TkName, start, t.text);
            if (!parseIndex(name, start))
                return nullptr;
            return name;
        }
        default:
            return nullptr;
        }
    }

    const std::vector<Token>& tokens_;
    TokenCursor cursor_;
    SyntaxTree* tree_ = nullptr;
    // Index of the furthest recorded token, -1 before the first message. It is not reset between
    // top-level items.
    long long furthest_ = -1;
    std::string errorText_;
    bool errorFlag_ = false;
    int nesting_ = 0;
};

} // namespace

ParseOutcome parseTokens(const std::vector<Token>& tokens) {
    if (tokens.empty()) {
        // Gives an empty list the end token the parser relies on; the result is a tree whose
        // program node has no children. The vector has to live until run returns.
        const std::vector<Token> endOnly{Token{std::string(), TkEnd, 0, 0}};
        return Parser(endOnly).run();
    }
    return Parser(tokens).run();
}

std::unique_ptr<SyntaxTree> parseScript(const std::vector<Token>& tokens) {
    ParseOutcome outcome = parseTokens(tokens);
    // A missing tree and an error text come together, so testing the tree suffices. Icon and
    // buttons keep their defaults, and the answer is ignored.
    if (!outcome.tree)
        showMessage({"Es ist ein Fehler aufgetreten:\r\r" + outcome.error, "Fehler"});
    // outcome.tree is a member, not a local variable, so it would not be moved without std::move.
    return std::move(outcome.tree);
}

} // namespace installer::script
