#include "platform/script/compiler.h"

#include <QCoreApplication>

namespace zpv::script::detail {

namespace {

enum class Tok { End, Number, String, Ident, Logical, Punct };

struct Token
{
    Tok kind = Tok::End;
    QString text; // identifiers and punctuation; dotted words in upper case (".AND.")
    double number = 0;
    bool logical = false;
    int pos = 0;
};

struct Failure
{
    QString message;
    int pos;
};

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

class Lexer
{
public:
    explicit Lexer(const QString &text) : m_text(text) {}

    Token next()
    {
        skipSpaceAndComments();
        Token t;
        t.pos = m_i + 1;
        if (m_i >= m_text.size())
            return t;
        const QChar c = m_text[m_i];
        if (c.isDigit() || (c == u'.' && peek(1).isDigit()))
            return number(t);
        if (c == u'"' || c == u'\'')
            return string(t, c);
        if (isIdentStart(c)) {
            const int start = m_i;
            while (m_i < m_text.size() && isIdentChar(m_text[m_i]))
                ++m_i;
            t.kind = Tok::Ident;
            t.text = m_text.mid(start, m_i - start);
            return t;
        }
        if (c == u'.') {
            // .T. .F. .Y. .N. .AND. .OR. .NOT.
            int j = m_i + 1;
            while (j < m_text.size() && m_text[j].isLetter())
                ++j;
            if (j < m_text.size() && m_text[j] == u'.' && j > m_i + 1) {
                const QString word = m_text.mid(m_i + 1, j - m_i - 1).toUpper();
                if (word == u"T" || word == u"Y" || word == u"F" || word == u"N") {
                    t.kind = Tok::Logical;
                    t.logical = word == u"T" || word == u"Y";
                    m_i = j + 1;
                    return t;
                }
                if (word == u"AND" || word == u"OR" || word == u"NOT") {
                    t.kind = Tok::Punct;
                    t.text = u'.' + word + u'.';
                    m_i = j + 1;
                    return t;
                }
            }
            throw Failure{QStringLiteral("neočekivan znak \".\""), t.pos};
        }
        static const char *const multi[] = {"**=", ":=", "+=", "-=", "*=", "/=", "%=", "^=",
                                            "==",  "!=", "<>", "<=", ">=", "++", "--", "**"};
        for (const char *m : multi) {
            const QLatin1StringView mv(m);
            if (QStringView(m_text).mid(m_i).startsWith(mv)) {
                t.kind = Tok::Punct;
                t.text = mv;
                m_i += int(mv.size());
                return t;
            }
        }
        static const QString singles = QStringLiteral("+-*/%^=<>#$!(){}[],:|");
        if (singles.contains(c)) {
            t.kind = Tok::Punct;
            t.text = c;
            ++m_i;
            return t;
        }
        throw Failure{QStringLiteral("neočekivan znak \"%1\"").arg(c), t.pos};
    }

private:
    QChar peek(int ahead) const
    {
        return m_i + ahead < m_text.size() ? m_text[m_i + ahead] : QChar();
    }

    void skipSpaceAndComments()
    {
        while (m_i < m_text.size()) {
            const QChar c = m_text[m_i];
            if (c.isSpace()) {
                ++m_i;
            } else if ((c == u'/' && peek(1) == u'/') || (c == u'&' && peek(1) == u'&')) {
                while (m_i < m_text.size() && m_text[m_i] != u'\n')
                    ++m_i;
            } else if (c == u'/' && peek(1) == u'*') {
                const int end = m_text.indexOf(QLatin1StringView("*/"), m_i + 2);
                if (end < 0)
                    throw Failure{QStringLiteral("komentar nije zatvoren"), m_i + 1};
                m_i = end + 2;
            } else {
                return;
            }
        }
    }

    Token number(Token &t)
    {
        const int start = m_i;
        while (m_i < m_text.size() && m_text[m_i].isDigit())
            ++m_i;
        if (m_i < m_text.size() && m_text[m_i] == u'.' && peek(1).isDigit()) {
            ++m_i;
            while (m_i < m_text.size() && m_text[m_i].isDigit())
                ++m_i;
        }
        t.kind = Tok::Number;
        t.number = QStringView(m_text).mid(start, m_i - start).toDouble();
        return t;
    }

    Token string(Token &t, QChar quote)
    {
        const int end = m_text.indexOf(quote, m_i + 1);
        if (end < 0)
            throw Failure{QStringLiteral("tekst nije zatvoren navodnikom"), t.pos};
        t.kind = Tok::String;
        t.text = m_text.mid(m_i + 1, end - m_i - 1);
        m_i = end + 1;
        return t;
    }

    const QString &m_text;
    int m_i = 0;
};

struct Scope
{
    QStringList params; // upper case
    BlockCode *code;
};

constexpr int kMaxNesting = 200;

class Parser
{
public:
    explicit Parser(const QString &text) : m_lexer(text) { advance(); }

    std::shared_ptr<const BlockCode> parseTop(const QString &source)
    {
        auto code = std::make_shared<BlockCode>();
        code->source = source;
        m_scopes.push_back({{}, code.get()});
        auto list = parseList(Tok::End, QString());
        m_scopes.pop_back();
        if (m_tok.kind != Tok::End)
            fail(QStringLiteral("višak teksta \"%1\"").arg(tokenText()));
        // A lone block literal is the block itself.
        if (list->kids.size() == 1 && list->kids[0]->op == Op::BlockLit)
            return list->kids[0]->block;
        code->body = std::move(list);
        return code;
    }

private:
    [[noreturn]] void fail(const QString &message) { throw Failure{message, m_tok.pos}; }

    QString tokenText() const
    {
        switch (m_tok.kind) {
        case Tok::End: return QStringLiteral("kraj");
        case Tok::Number: return QString::number(m_tok.number);
        case Tok::Logical: return m_tok.logical ? QStringLiteral(".T.") : QStringLiteral(".F.");
        default: return m_tok.text;
        }
    }

    void advance() { m_tok = m_lexer.next(); }

    bool isPunct(QLatin1StringView p) const
    {
        return m_tok.kind == Tok::Punct && m_tok.text == p;
    }

    bool accept(QLatin1StringView p)
    {
        if (!isPunct(p))
            return false;
        advance();
        return true;
    }

    void expect(QLatin1StringView p)
    {
        if (!accept(p))
            fail(QStringLiteral("očekuje se \"%1\" umesto \"%2\"").arg(p, tokenText()));
    }

    static std::unique_ptr<Node> make(Op op, int pos)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->pos = pos;
        return n;
    }

    static std::unique_ptr<Node> nil(int pos) { return make(Op::Const, pos); }

    // Expressions separated by "," up to `close` (not consumed); at least one expression.
    std::unique_ptr<Node> parseList(Tok endKind, QString close)
    {
        auto list = make(Op::List, m_tok.pos);
        if ((endKind == Tok::End && m_tok.kind == Tok::End)
            || (!close.isEmpty() && m_tok.kind == Tok::Punct && m_tok.text == close)) {
            if (endKind == Tok::End && close.isEmpty())
                fail(QStringLiteral("izraz je prazan"));
            return list;
        }
        do {
            list->kids.push_back(parseExpr());
        } while (accept(QLatin1StringView(",")));
        return list;
    }

    std::unique_ptr<Node> parseExpr()
    {
        if (++m_nesting > kMaxNesting)
            fail(QStringLiteral("izraz je previše složen"));
        auto n = parseAssign();
        --m_nesting;
        return n;
    }

    static bool isLValue(const Node &n)
    {
        return n.op == Op::Param || n.op == Op::MemVar || n.op == Op::Member || n.op == Op::Index;
    }

    std::unique_ptr<Node> parseAssign()
    {
        auto lhs = parseOr();
        if (m_tok.kind != Tok::Punct)
            return lhs;
        static const struct { const char *text; Op op; } assigns[] = {
            {":=", Op::Const}, {"+=", Op::Add}, {"-=", Op::Sub}, {"*=", Op::Mul},
            {"/=", Op::Div},   {"%=", Op::Mod}, {"^=", Op::Pow}, {"**=", Op::Pow}};
        for (const auto &a : assigns) {
            if (m_tok.text != QLatin1StringView(a.text))
                continue;
            if (!isLValue(*lhs))
                fail(QStringLiteral("levo od \"%1\" mora biti promenljiva, član ili element niza")
                         .arg(m_tok.text));
            auto n = make(Op::Assign, m_tok.pos);
            n->sub = a.op;
            n->name = m_tok.text;
            advance();
            n->kids.push_back(std::move(lhs));
            n->kids.push_back(parseExpr());
            return n;
        }
        return lhs;
    }

    std::unique_ptr<Node> binary(Op op, int pos, std::unique_ptr<Node> a, std::unique_ptr<Node> b,
                                 const QString &text)
    {
        auto n = make(op, pos);
        n->name = text;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto lhs = parseAnd();
        while (isPunct(QLatin1StringView(".OR."))) {
            const int pos = m_tok.pos;
            advance();
            lhs = binary(Op::Or, pos, std::move(lhs), parseAnd(), QStringLiteral(".OR."));
        }
        return lhs;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto lhs = parseNot();
        while (isPunct(QLatin1StringView(".AND."))) {
            const int pos = m_tok.pos;
            advance();
            lhs = binary(Op::And, pos, std::move(lhs), parseNot(), QStringLiteral(".AND."));
        }
        return lhs;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (isPunct(QLatin1StringView(".NOT.")) || isPunct(QLatin1StringView("!"))) {
            auto n = make(Op::Not, m_tok.pos);
            n->name = QStringLiteral(".NOT.");
            advance();
            n->kids.push_back(parseNot());
            return n;
        }
        return parseRelation();
    }

    std::unique_ptr<Node> parseRelation()
    {
        auto lhs = parseAdditive();
        static const struct { const char *text; Op op; } ops[] = {
            {"==", Op::ExactEq}, {"=", Op::Eq}, {"!=", Op::Ne}, {"<>", Op::Ne}, {"#", Op::Ne},
            {"<=", Op::Le},      {"<", Op::Lt}, {">=", Op::Ge}, {">", Op::Gt},  {"$", Op::Contains}};
        for (;;) {
            if (m_tok.kind != Tok::Punct)
                return lhs;
            const auto *found = std::find_if(std::begin(ops), std::end(ops), [&](const auto &o) {
                return m_tok.text == QLatin1StringView(o.text);
            });
            if (found == std::end(ops))
                return lhs;
            const int pos = m_tok.pos;
            const QString text = m_tok.text;
            advance();
            lhs = binary(found->op, pos, std::move(lhs), parseAdditive(), text);
        }
    }

    std::unique_ptr<Node> parseAdditive()
    {
        auto lhs = parseMultiplicative();
        while (isPunct(QLatin1StringView("+")) || isPunct(QLatin1StringView("-"))) {
            const Op op = m_tok.text == u"+" ? Op::Add : Op::Sub;
            const int pos = m_tok.pos;
            const QString text = m_tok.text;
            advance();
            lhs = binary(op, pos, std::move(lhs), parseMultiplicative(), text);
        }
        return lhs;
    }

    std::unique_ptr<Node> parseMultiplicative()
    {
        auto lhs = parsePower();
        for (;;) {
            Op op;
            if (isPunct(QLatin1StringView("*")))
                op = Op::Mul;
            else if (isPunct(QLatin1StringView("/")))
                op = Op::Div;
            else if (isPunct(QLatin1StringView("%")))
                op = Op::Mod;
            else
                return lhs;
            const int pos = m_tok.pos;
            const QString text = m_tok.text;
            advance();
            lhs = binary(op, pos, std::move(lhs), parsePower(), text);
        }
    }

    std::unique_ptr<Node> parsePower()
    {
        auto lhs = parseUnary();
        while (isPunct(QLatin1StringView("**")) || isPunct(QLatin1StringView("^"))) {
            const int pos = m_tok.pos;
            const QString text = m_tok.text;
            advance();
            lhs = binary(Op::Pow, pos, std::move(lhs), parseUnary(), text);
        }
        return lhs;
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (++m_nesting > kMaxNesting)
            fail(QStringLiteral("izraz je previše složen"));
        std::unique_ptr<Node> result;
        const int pos = m_tok.pos;
        if (accept(QLatin1StringView("-"))) {
            auto operand = parseUnary();
            if (operand->op == Op::Const && operand->constant.isNumber()) {
                operand->constant = Value(-operand->constant.number());
                result = std::move(operand);
            } else {
                result = make(Op::Neg, pos);
                result->name = QStringLiteral("-");
                result->kids.push_back(std::move(operand));
            }
        } else if (accept(QLatin1StringView("+"))) {
            result = parseUnary();
        } else if (isPunct(QLatin1StringView("++")) || isPunct(QLatin1StringView("--"))) {
            const Op op = m_tok.text == u"++" ? Op::PreInc : Op::PreDec;
            const QString text = m_tok.text;
            advance();
            auto operand = parseUnary();
            if (!isLValue(*operand))
                fail(QStringLiteral("\"%1\" traži promenljivu, član ili element niza").arg(text));
            result = make(op, pos);
            result->name = text;
            result->kids.push_back(std::move(operand));
        } else if (isPunct(QLatin1StringView("!")) || isPunct(QLatin1StringView(".NOT."))) {
            advance();
            result = make(Op::Not, pos);
            result->name = QStringLiteral(".NOT.");
            result->kids.push_back(parseUnary());
        } else {
            result = parsePostfix();
        }
        --m_nesting;
        return result;
    }

    std::unique_ptr<Node> parsePostfix()
    {
        auto n = parsePrimary();
        for (;;) {
            const int pos = m_tok.pos;
            if (accept(QLatin1StringView(":"))) {
                if (m_tok.kind != Tok::Ident)
                    fail(QStringLiteral("posle \":\" očekuje se ime člana"));
                const QString name = m_tok.text;
                advance();
                std::unique_ptr<Node> m;
                if (accept(QLatin1StringView("("))) {
                    m = make(Op::Method, pos);
                    m->kids.push_back(std::move(n));
                    parseArguments(*m);
                } else {
                    m = make(Op::Member, pos);
                    m->kids.push_back(std::move(n));
                }
                m->name = name;
                m->upperName = name.toUpper();
                n = std::move(m);
            } else if (accept(QLatin1StringView("["))) {
                do {
                    auto idx = make(Op::Index, pos);
                    idx->name = QStringLiteral("[]");
                    idx->kids.push_back(std::move(n));
                    idx->kids.push_back(parseExpr());
                    n = std::move(idx);
                } while (accept(QLatin1StringView(",")));
                expect(QLatin1StringView("]"));
            } else if (isPunct(QLatin1StringView("++")) || isPunct(QLatin1StringView("--"))) {
                if (!isLValue(*n))
                    return n;
                auto p = make(m_tok.text == u"++" ? Op::PostInc : Op::PostDec, pos);
                p->name = m_tok.text;
                advance();
                p->kids.push_back(std::move(n));
                n = std::move(p);
            } else {
                return n;
            }
        }
    }

    // After "(": arguments up to ")"; an empty position is an absent argument (NIL).
    void parseArguments(Node &call)
    {
        if (accept(QLatin1StringView(")")))
            return;
        for (;;) {
            if (isPunct(QLatin1StringView(",")) || isPunct(QLatin1StringView(")")))
                call.kids.push_back(nil(m_tok.pos));
            else
                call.kids.push_back(parseExpr());
            if (accept(QLatin1StringView(")")))
                return;
            expect(QLatin1StringView(","));
        }
    }

    std::unique_ptr<Node> parsePrimary()
    {
        const int pos = m_tok.pos;
        switch (m_tok.kind) {
        case Tok::End: fail(QStringLiteral("izraz nije završen"));
        case Tok::Number: {
            auto n = make(Op::Const, pos);
            n->constant = Value(m_tok.number);
            advance();
            return n;
        }
        case Tok::String: {
            auto n = make(Op::Const, pos);
            n->constant = Value(m_tok.text);
            advance();
            return n;
        }
        case Tok::Logical: {
            auto n = make(Op::Const, pos);
            n->constant = Value(m_tok.logical);
            advance();
            return n;
        }
        case Tok::Ident: return parseIdentifier();
        case Tok::Punct: break;
        }
        if (accept(QLatin1StringView("("))) {
            auto list = parseList(Tok::Punct, QStringLiteral(")"));
            if (list->kids.empty())
                fail(QStringLiteral("prazne zagrade"));
            expect(QLatin1StringView(")"));
            if (list->kids.size() == 1)
                return std::move(list->kids[0]);
            return list;
        }
        if (accept(QLatin1StringView("{"))) {
            if (accept(QLatin1StringView("|")))
                return parseBlock(pos);
            auto arr = make(Op::ArrayLit, pos);
            if (accept(QLatin1StringView("}")))
                return arr;
            for (;;) {
                if (isPunct(QLatin1StringView(",")) || isPunct(QLatin1StringView("}")))
                    arr->kids.push_back(nil(m_tok.pos));
                else
                    arr->kids.push_back(parseExpr());
                if (accept(QLatin1StringView("}")))
                    return arr;
                expect(QLatin1StringView(","));
            }
        }
        fail(QStringLiteral("neočekivano \"%1\"").arg(tokenText()));
    }

    std::unique_ptr<Node> parseBlock(int pos)
    {
        auto code = std::make_shared<BlockCode>();
        Scope scope{{}, code.get()};
        if (!accept(QLatin1StringView("|"))) {
            for (;;) {
                if (m_tok.kind != Tok::Ident)
                    fail(QStringLiteral("očekuje se ime parametra bloka"));
                const QString upper = m_tok.text.toUpper();
                if (scope.params.contains(upper))
                    fail(QStringLiteral("parametar \"%1\" je naveden dva puta").arg(m_tok.text));
                scope.params.append(upper);
                advance();
                if (accept(QLatin1StringView("|")))
                    break;
                expect(QLatin1StringView(","));
            }
        }
        code->paramCount = int(scope.params.size());
        m_scopes.back().code->heapFrame = true; // the new block may capture our parameters
        m_scopes.push_back(scope);
        code->body = parseList(Tok::Punct, QStringLiteral("}"));
        m_scopes.pop_back();
        expect(QLatin1StringView("}"));
        auto n = make(Op::BlockLit, pos);
        n->block = code;
        return n;
    }

    std::unique_ptr<Node> parseIdentifier()
    {
        const int pos = m_tok.pos;
        const QString name = m_tok.text;
        const QString upper = name.toUpper();
        advance();
        if (accept(QLatin1StringView("("))) {
            const bool lazy = upper == u"IIF" || upper == u"IF";
            auto call = make(lazy ? Op::Iif : Op::Call, pos);
            call->name = name;
            call->upperName = upper;
            parseArguments(*call);
            if (lazy) {
                if (call->kids.size() < 2 || call->kids.size() > 3)
                    throw Failure{QStringLiteral("IIF traži tri argumenta"), pos};
                while (call->kids.size() < 3)
                    call->kids.push_back(nil(pos));
            }
            return call;
        }
        if (upper == u"NIL")
            return nil(pos);
        for (int d = int(m_scopes.size()) - 1; d >= 0; --d) {
            const int slot = int(m_scopes[size_t(d)].params.indexOf(upper));
            if (slot >= 0) {
                auto n = make(Op::Param, pos);
                n->slot = slot;
                n->depth = int(m_scopes.size()) - 1 - d;
                n->name = name;
                n->upperName = upper;
                return n;
            }
        }
        auto n = make(Op::MemVar, pos);
        n->name = name;
        n->upperName = upper;
        return n;
    }

    Lexer m_lexer;
    Token m_tok;
    std::vector<Scope> m_scopes;
    int m_nesting = 0;
};

// Operator chains ("1+1+1+...") are parsed in loops but evaluated recursively: a tree deeper
// than this would exhaust the stack. Measured without recursion.
constexpr int kMaxTreeDepth = 1000;

const Node *tooDeepNode(const Node &root)
{
    std::vector<std::pair<const Node *, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxTreeDepth)
            return n;
        for (const auto &k : n->kids)
            stack.emplace_back(k.get(), depth + 1);
        if (n->block && n->block->body)
            stack.emplace_back(n->block->body.get(), depth + 1);
    }
    return nullptr;
}

} // namespace

CompileOutput compile(const QString &text)
{
    CompileOutput out;
    try {
        Parser parser(text);
        out.code = parser.parseTop(text);
        if (const Node *deep = tooDeepNode(*out.code->body)) {
            const auto pos = deep->pos; // the node goes with the tree
            out.code.reset();
            throw Failure{QStringLiteral("izraz je previše složen"), pos};
        }
    } catch (const Failure &f) {
        out.error = f.message;
        out.position = f.pos;
    }
    return out;
}

} // namespace zpv::script::detail
