#include "platform/script/compiler.h"

#include "platform/script/stackguard.h"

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
        static const QString singles = QStringLiteral("+-*/%^=<>#$!(){}[],:|@");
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
                const int end = int(m_text.indexOf(QLatin1StringView("*/"), m_i + 2));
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
        const int end = int(m_text.indexOf(quote, m_i + 1));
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

// Nested parentheses, calls, unary operators and postfix steps: each level is a few C++
// frames of the parser and of the evaluator.
constexpr int kMaxNesting = 200;
// Operator chains are flat (Op::Chain), so only nesting deepens the tree; this bounds what one
// block activation needs on the stack whatever the shape.
constexpr int kMaxTreeDepth = 1000;

// The depth of a block body's tree and its deepest node, without recursion; a nested block
// literal is a leaf here (its activation has its own depth).
std::pair<int, int> treeDepth(const Node &root)
{
    int deepest = 0;
    int pos = root.pos;
    std::vector<std::pair<const Node *, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (depth > deepest) {
            deepest = depth;
            pos = n->pos;
        }
        for (const auto &k : n->kids)
            stack.emplace_back(k.get(), depth + 1);
    }
    return {deepest, pos};
}

class Parser
{
public:
    explicit Parser(const QString &text) : m_lexer(text) { advance(); }

    // One level of nesting while it lives.
    class Nest
    {
    public:
        explicit Nest(Parser &p) : m_p(p)
        {
            // The stack check covers a compile started deep inside a running script.
            if (++m_p.m_nesting > kMaxNesting || !stackRoom(kStackPerLevel))
                m_p.fail(QStringLiteral("izraz je previše složen"));
        }
        ~Nest() { --m_p.m_nesting; }
        Nest(const Nest &) = delete;
        Nest &operator=(const Nest &) = delete;

    private:
        Parser &m_p;
    };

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
        measure(*code);
        return code;
    }

private:
    [[noreturn]] void fail(const QString &message) { throw Failure{message, m_tok.pos}; }

    static void measure(BlockCode &code)
    {
        const auto [depth, pos] = treeDepth(*code.body);
        if (depth > kMaxTreeDepth)
            throw Failure{QStringLiteral("izraz je previše složen"), pos};
        code.depth = depth;
        lower(code);
    }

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
    std::unique_ptr<Node> parseList(Tok endKind, const QString &close)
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
        Nest nest(*this);
        return parseAssign();
    }

    void markWrite(const Node &target)
    {
        if (target.op == Op::Param && target.depth == 0)
            m_scopes.back().code->writesParams = true;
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
            markWrite(*lhs);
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

    struct BinaryOp
    {
        const char *text;
        Op op;
    };

    // A left-associative run "a op b op c ..." of one precedence level: one operator is a
    // binary node, more make one flat Chain, so a long sum costs no depth.
    template<size_t N, typename Operand>
    std::unique_ptr<Node> leftChain(const BinaryOp (&ops)[N], Operand operand)
    {
        auto first = (this->*operand)();
        std::vector<std::unique_ptr<Node>> links;
        for (;;) {
            if (m_tok.kind != Tok::Punct)
                break;
            const auto *found = std::find_if(std::begin(ops), std::end(ops), [&](const auto &o) {
                return m_tok.text == QLatin1StringView(o.text);
            });
            if (found == std::end(ops))
                break;
            auto link = make(found->op, m_tok.pos);
            link->name = m_tok.text;
            advance();
            link->kids.push_back((this->*operand)());
            links.push_back(std::move(link));
        }
        if (links.empty())
            return first;
        if (links.size() == 1) {
            auto n = std::move(links[0]);
            n->kids.insert(n->kids.begin(), std::move(first));
            return n;
        }
        auto chain = make(Op::Chain, first->pos);
        chain->kids.reserve(links.size() + 1);
        chain->kids.push_back(std::move(first));
        for (auto &l : links)
            chain->kids.push_back(std::move(l));
        return chain;
    }

    std::unique_ptr<Node> parseOr()
    {
        static const BinaryOp ops[] = {{".OR.", Op::Or}};
        return leftChain(ops, &Parser::parseAnd);
    }

    std::unique_ptr<Node> parseAnd()
    {
        static const BinaryOp ops[] = {{".AND.", Op::And}};
        return leftChain(ops, &Parser::parseNot);
    }

    std::unique_ptr<Node> parseNot()
    {
        if (isPunct(QLatin1StringView(".NOT.")) || isPunct(QLatin1StringView("!"))) {
            Nest nest(*this);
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
        static const BinaryOp ops[] = {
            {"==", Op::ExactEq}, {"=", Op::Eq}, {"!=", Op::Ne}, {"<>", Op::Ne}, {"#", Op::Ne},
            {"<=", Op::Le},      {"<", Op::Lt}, {">=", Op::Ge}, {">", Op::Gt},  {"$", Op::Contains}};
        return leftChain(ops, &Parser::parseAdditive);
    }

    std::unique_ptr<Node> parseAdditive()
    {
        static const BinaryOp ops[] = {{"+", Op::Add}, {"-", Op::Sub}};
        return leftChain(ops, &Parser::parseMultiplicative);
    }

    std::unique_ptr<Node> parseMultiplicative()
    {
        static const BinaryOp ops[] = {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}};
        return leftChain(ops, &Parser::parsePower);
    }

    std::unique_ptr<Node> parsePower()
    {
        static const BinaryOp ops[] = {{"**", Op::Pow}, {"^", Op::Pow}};
        return leftChain(ops, &Parser::parseUnary);
    }

    std::unique_ptr<Node> parseUnary()
    {
        Nest nest(*this);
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
            markWrite(*operand);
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
        return result;
    }

    std::unique_ptr<Node> parsePostfix()
    {
        auto n = parsePrimary();
        // Each step wraps the tree so far: it counts as one more level while the chain lasts.
        const int nestingBefore = m_nesting;
        struct Restore
        {
            int &level;
            int value;
            ~Restore() { level = value; }
        } restore{m_nesting, nestingBefore};
        for (;;) {
            const bool step = isPunct(QLatin1StringView(":")) || isPunct(QLatin1StringView("["))
                              || ((isPunct(QLatin1StringView("++")) || isPunct(QLatin1StringView("--")))
                                  && isLValue(*n));
            if (!step)
                return n;
            if (++m_nesting > kMaxNesting)
                fail(QStringLiteral("izraz je previše složen"));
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
                    parseArguments(*m, false);
                } else {
                    m = make(Op::Member, pos);
                    m->kids.push_back(std::move(n));
                }
                m->name = name;
                m->upperName = name.toUpper();
                n = std::move(m);
            } else if (accept(QLatin1StringView("["))) {
                bool firstIndex = true;
                do {
                    if (!firstIndex && ++m_nesting > kMaxNesting)
                        fail(QStringLiteral("izraz je previše složen"));
                    firstIndex = false;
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
                markWrite(*n);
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

    // After "(": arguments up to ")"; an empty position is an absent argument (NIL). A
    // registered function also takes "@name", a variable passed by reference.
    void parseArguments(Node &call, bool byRef)
    {
        if (accept(QLatin1StringView(")")))
            return;
        for (;;) {
            if (isPunct(QLatin1StringView(",")) || isPunct(QLatin1StringView(")"))) {
                call.kids.push_back(nil(m_tok.pos));
            } else if (byRef && isPunct(QLatin1StringView("@"))) {
                call.kids.push_back(parseReference());
                call.refArgs = true;
            } else {
                call.kids.push_back(parseExpr());
            }
            if (accept(QLatin1StringView(")")))
                return;
            expect(QLatin1StringView(","));
        }
    }

    // "@name": a private, a public or a block parameter the called function may assign.
    std::unique_ptr<Node> parseReference()
    {
        auto ref = make(Op::Ref, m_tok.pos);
        ref->name = QStringLiteral("@");
        advance();
        const Token name = m_tok;
        if (name.kind == Tok::Ident)
            advance();
        if (name.kind != Tok::Ident || name.text.toUpper() == u"NIL" || isPunct(QLatin1StringView("(")))
            throw Failure{QStringLiteral("posle \"@\" očekuje se ime promenljive"), ref->pos};
        auto target = variable(name);
        markWrite(*target);
        ref->kids.push_back(std::move(target));
        return ref;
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
        measure(*code);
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
            parseArguments(*call, !lazy);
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
        return variable(Token{Tok::Ident, name, 0, false, pos});
    }

    // A name as a variable: a parameter of this block or an enclosing one, else by name at
    // run time.
    std::unique_ptr<Node> variable(const Token &name)
    {
        const QString upper = name.text.toUpper();
        for (int d = int(m_scopes.size()) - 1; d >= 0; --d) {
            const int slot = int(m_scopes[size_t(d)].params.indexOf(upper));
            if (slot >= 0) {
                auto n = make(Op::Param, name.pos);
                n->slot = slot;
                n->depth = int(m_scopes.size()) - 1 - d;
                n->name = name.text;
                n->upperName = upper;
                return n;
            }
        }
        auto n = make(Op::MemVar, name.pos);
        n->name = name.text;
        n->upperName = upper;
        return n;
    }

    Lexer m_lexer;
    Token m_tok;
    std::vector<Scope> m_scopes;
    int m_nesting = 0;
};

} // namespace

Node::~Node()
{
    std::vector<std::unique_ptr<Node>> pending = std::move(kids);
    while (!pending.empty()) {
        std::unique_ptr<Node> n = std::move(pending.back());
        pending.pop_back();
        if (!n)
            continue; // moved out while compiling
        for (auto &k : n->kids)
            pending.push_back(std::move(k));
        n->kids.clear();
    }
}

CompileOutput compile(const QString &text)
{
    CompileOutput out;
    try {
        Parser parser(text);
        out.code = parser.parseTop(text);
    } catch (const Failure &f) {
        out.error = f.message;
        out.position = f.pos;
    }
    return out;
}

} // namespace zpv::script::detail
