// A catalogue's plural rule: the C expression of its Plural-Forms header, parsed once into a small tree by
// recursive descent (one function per precedence level, as C has them) and evaluated for each n.
#include <snoot/translation.h>
#include <cctype>
#include <charconv>

namespace snoot {

// Number uses value, N stands for the number asked about, Not uses a, the binary operators use a
// and b, and If has its condition in a and its branches in b and c. Children are const, so
// subtrees can be shared.
struct PluralRule::Node {
    enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, If };
    Op op = Op::Number;
    unsigned long value = 0;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;
using NodePtr = std::shared_ptr<const Node>;

// Evaluates with C's unsigned arithmetic; `ok` turns false on a division by zero.
unsigned long Eval(const Node& x, unsigned long n, bool& ok) {
    // Operands are evaluated only when called, which And, Or and If rely on: in "n && 10 / n" the
    // division is not reached for n = 0.
    auto a = [&] { return Eval(*x.a, n, ok); };
    auto b = [&] { return Eval(*x.b, n, ok); };
    switch (x.op) {
        case Op::Number:
            return x.value;
        case Op::N:
            return n;
        case Op::Not:
            return !a();
        case Op::Mul:
            return a() * b();
        case Op::Div:
        case Op::Mod: {
            unsigned long l = a(), r = b();
            if (r == 0) {
                // ok is only ever cleared, so the caller must set it to true first. Outer
                // operators go on computing with the 0, and the result counts only if ok is still
                // true.
                ok = false;
                return 0;
            }
            return x.op == Op::Div ? l / r : l % r;
        }
        case Op::Add:
            return a() + b();
        case Op::Sub:
            // Wraps below zero: for n = 1, n - 2 is the largest unsigned long, so "n - 2 < 3" is
            // false.
            return a() - b();
        case Op::Lt:
            return a() < b();
        case Op::Le:
            return a() <= b();
        case Op::Gt:
            return a() > b();
        case Op::Ge:
            return a() >= b();
        case Op::Eq:
            return a() == b();
        case Op::Ne:
            return a() != b();
        case Op::And:
            return a() && b();  // short-circuits as C does
        case Op::Or:
            return a() || b();
        case Op::If:
            return a() ? b() : Eval(*x.c, n, ok);
    }
    return 0;
}

// Conditional calls Binary, which descends through the levels to Unary and Primary; parentheses
// lead back to Conditional. A null node means failure and is passed up, with the reason in _error.
// _p must not pass the end of _s, or substr would throw.
class Parser {
  public:
    explicit Parser(std::string_view text) : _s(text) {}

    NodePtr Whole(std::string* error) {
        NodePtr e = Conditional();
        Skip();
        // Without this check "n != 1 2" would be accepted as "n != 1".
        if (e && _p != _s.size()) Fail("unexpected \"" + std::string(_s.substr(_p, 1)) + "\"");
        if (!_error.empty()) {
            *error = _error;
            return nullptr;
        }
        return e;
    }

  private:
    void Skip() {
        while (_p < _s.size() && std::isspace(static_cast<unsigned char>(_s[_p]))) ++_p;
    }
    // Compares characters only, so a caller must try longer tokens first. Leading spaces are
    // skipped even when the token does not match.
    bool Take(std::string_view token) {
        Skip();
        if (_s.substr(_p, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "=" be taken alone, nor "&" for "&&".
        _p += token.size();
        return true;
    }
    bool Peek(std::string_view token) {
        Skip();
        return _s.substr(_p, token.size()) == token;
    }
    NodePtr Fail(const std::string& what) {
        if (_error.empty()) _error = what + " at column " + std::to_string(_p + 1);
        return nullptr;
    }
    static NodePtr Make(Op op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto node = std::make_shared<Node>();
        node->op = op;
        node->a = std::move(a);
        node->b = std::move(b);
        node->c = std::move(c);
        return node;
    }

    // The last branch is a full conditional again, so ?: groups to the right: in "n==1 ? 0 : n<5 ?
    // 1 : 2" it is "n<5 ? 1 : 2", and n = 7 gives 2.
    NodePtr Conditional() {
        NodePtr cond = Binary(0);
        if (!cond || !Take("?")) return cond;
        NodePtr yes = Conditional();
        if (!yes) return nullptr;
        if (!Take(":")) return Fail("\":\" expected");
        NodePtr no = Conditional();
        if (!no) return nullptr;
        return Make(Op::If, cond, yes, no);
    }

    // Binary operators by level, loosest first; each level is left-associative as in C.
    struct Level {
        std::vector<std::pair<std::string_view, Op>> ops;
    };
    // The index is the precedence. Within a level the first match wins, so "<=" must stand before
    // "<", or "n<=1" would be read as "n<" and then "=1".
    static const std::vector<Level>& Levels() {
        static const std::vector<Level> levels = {
            {{{"||", Op::Or}}},
            {{{"&&", Op::And}}},
            {{{"==", Op::Eq}, {"!=", Op::Ne}}},
            {{{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}}},
            {{{"+", Op::Add}, {"-", Op::Sub}}},
            {{{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}}},
        };
        return levels;
    }
    // Reads operands from the next tighter level and makes the tree so far the left side of each
    // new node: "10 - 4 - 3" becomes (10 - 4) - 3 = 3.
    NodePtr Binary(size_t level) {
        if (level == Levels().size()) return Unary();
        NodePtr left = Binary(level + 1);
        while (left) {
            const std::pair<std::string_view, Op>* found = nullptr;
            for (const auto& op : Levels()[level].ops)
                if (Peek(op.first)) {
                    found = &op;
                    break;
                }
            // A lone "=", "&" or "|" is no operator of these expressions.
            if (!found) {
                // The tighter levels meet the "==" of "n == 1" first; they must return n and leave
                // the operator to the equality level.
                if (Peek("=") && !Peek("==")) return Fail("\"=\" is not an operator here");
                return left;
            }
            Take(found->first);
            NodePtr right = Binary(level + 1);
            if (!right) return nullptr;
            left = Make(found->second, left, right);
        }
        return left;
    }
    NodePtr Unary() {
        if (Take("!")) {
            // Recursing allows "!!n" and binds "!" tighter than the binary operators: "!n % 2" is
            // "(!n) % 2".
            NodePtr a = Unary();
            return a ? Make(Op::Not, a) : nullptr;
        }
        return Primary();
    }
    NodePtr Primary() {
        Skip();
        if (_p >= _s.size()) return Fail("the expression ends too soon");
        if (Take("(")) {
            NodePtr e = Conditional();
            if (!e) return nullptr;
            if (!Take(")")) return Fail("\")\" expected");
            return e;
        }
        // A letter or digit straight after n makes another word, such as "nx", which is refused
        // below.
        if (_s[_p] == 'n' && (_p + 1 == _s.size() || !std::isalnum(static_cast<unsigned char>(_s[_p + 1])))) {
            ++_p;
            return Make(Op::N);
        }
        if (std::isdigit(static_cast<unsigned char>(_s[_p]))) {
            unsigned long v = 0;
            auto [end, ec] = std::from_chars(_s.data() + _p, _s.data() + _s.size(), v);
            // The text starts with a digit, so the one failure possible is a value that does not
            // fit.
            if (ec != std::errc()) return Fail("a number too large");
            _p = static_cast<size_t>(end - _s.data());
            auto node = std::make_shared<Node>();
            node->value = v;
            return node;
        }
        return Fail("unexpected \"" + std::string(_s.substr(_p, 1)) + "\"");
    }

    std::string_view _s;
    size_t _p = 0;
    std::string _error;
};

// The value after `key=` up to the next ";" (or the end), trimmed; false when the key is missing.
bool Field(std::string_view header, std::string_view key, std::string_view* value) {
    size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        // "plural" also occurs inside "nplurals". In "nplurals=2; plural=n != 1" the search meets
        // it at position 1, rejects it, and goes on to position 12.
        bool starts =
            at == 0 || header[at - 1] == ';' || std::isspace(static_cast<unsigned char>(header[at - 1]));
        size_t eq = at + key.size();
        while (eq < header.size() && header[eq] == ' ') ++eq;
        if (starts && eq < header.size() && header[eq] == '=') {
            size_t end = header.find(';', eq + 1);
            *value =
                header.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
            return true;
        }
        at += key.size();
    }
    return false;
}

}  // namespace

// The rule before any Parse is n != 1: form 0 for 1, form 1 for every other number, 0 included.
PluralRule::PluralRule() {
    auto n = std::make_shared<Node>();
    n->op = Op::N;
    auto one = std::make_shared<Node>();
    one->value = 1;
    auto ne = std::make_shared<Node>();
    ne->op = Op::Ne;
    ne->a = n;
    ne->b = one;
    _expr = ne;
}

// Writes *out only after all checks have passed, so a failure leaves the old rule in place. error
// must not be null.
bool PluralRule::Parse(std::string_view header, PluralRule* out, std::string* error) {
    std::string_view count, expr;
    if (!Field(header, "nplurals", &count)) {
        *error = "Plural-Forms has no nplurals";
        return false;
    }
    while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
    while (!count.empty() && count.back() == ' ') count.remove_suffix(1);
    int forms = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), forms);
    // end must reach the end of the text, or "2x" would pass as 2.
    if (ec != std::errc() || end != count.data() + count.size() || forms < 1 || forms > 6) {
        *error = "Plural-Forms: nplurals \"" + std::string(count) + "\" is not a number from 1 to 6";
        return false;
    }
    if (!Field(header, "plural", &expr)) {
        *error = "Plural-Forms has no plural expression";
        return false;
    }
    std::string why;
    NodePtr tree = Parser(expr).Whole(&why);
    if (!tree) {
        *error = "Plural-Forms: the plural expression \"" + std::string(expr) + "\": " + why;
        return false;
    }
    // Every n must land on a form the catalogue has: try the numbers a player meets and the decades after.
    for (unsigned long n = 0; n <= 1000; ++n) {
        bool ok = true;
        unsigned long form = Eval(*tree, n, ok);
        // With nplurals=1, "n != 1" is refused at n = 0, where it gives form 1. A result that
        // wrapped below zero is huge and fails here too.
        if (!ok || form >= static_cast<unsigned long>(forms)) {
            *error = "Plural-Forms: for n = " + std::to_string(n) + " the expression gives " +
                     (ok ? "form " + std::to_string(form) : std::string("a division by zero")) +
                     ", but nplurals is " + std::to_string(forms);
            return false;
        }
    }
    out->_count = forms;
    out->_expr = std::move(tree);
    return true;
}

// Parse tries n only up to 1000, so the result is checked again. With nplurals=2, "n > 1000 ? 2 :
// 0" passes Parse, and n = 1001 then falls back to form 0.
int PluralRule::FormFor(unsigned long n) const {
    bool ok = true;
    unsigned long form = Eval(*_expr, n, ok);
    return ok && form < static_cast<unsigned long>(_count) ? static_cast<int>(form) : 0;
}

}  // namespace snoot
