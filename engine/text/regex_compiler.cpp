// Parser and code generator of the byte-oriented ECMAScript regular expressions.
#include <string>
#include <utility>

#include "text/regex_program.h"

namespace tralmek {

namespace {

// Marks a Repeat with no upper bound, as produced by *, + and {n,}.
constexpr int kUnbounded = -1;
// Largest count accepted inside braces; a digit run that exceeds it makes the quantifier invalid.
constexpr int kMaxCount = 100000;

// Syntax tree node; nodes live in Parser::nodes and refer to children by index into that vector,
// so kids stay valid while the vector grows.
struct Node {
    enum Kind : std::uint8_t { Empty, Byte, Set, Concat, Alt, Group, Repeat, Assert, Backref, Look };
    Kind kind = Empty;
    std::uint32_t value = 0;  // byte, set index, group (0: none), assert kind, group, negation
    // min and max are used only by Repeat, where max is kUnbounded for an open upper bound.
    int min = 0;
    int max = 0;
    bool greedy = true;
    std::vector<int> kids;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Both ends are inclusive, so lo == hi adds a single byte.
void add_range(ByteSet& set, int lo, int hi) {
    for (int b = lo; b <= hi; ++b) byte_set_add(set, static_cast<unsigned char>(b));
}

// Named classes: \d \w \s (upper case negates) and the POSIX bracket names.
bool named_class(std::string_view name, ByteSet& set) {
    // Builds the class in a scratch set and ORs it into set only when the name is known, so an
    // unknown name returns false and leaves set untouched.
    ByteSet s{};
    auto add_if = [&s](auto pred) {
        // Only bytes 0..127 are tested, so a named class never holds bytes above 127 unless it is
        // inverted afterwards, as \D, \W and \S are.
        for (int b = 0; b < 128; ++b)
            if (pred(b)) byte_set_add(s, static_cast<unsigned char>(b));
    };
    auto upper = [](int b) { return b >= 'A' && b <= 'Z'; };
    auto lower = [](int b) { return b >= 'a' && b <= 'z'; };
    auto digit = [](int b) { return b >= '0' && b <= '9'; };
    auto alpha = [&](int b) { return upper(b) || lower(b); };
    // Covers space and bytes 9 through 13: \t, \n, \v, \f and \r.
    auto space = [](int b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
    // Visible characters 33..126; print adds space to them, and punct removes letters and digits.
    auto graph = [](int b) { return b > 32 && b < 127; };
    if (name == "d" || name == "digit") add_if(digit);
    else if (name == "w") add_if([&](int b) { return alpha(b) || digit(b) || b == '_'; });
    else if (name == "s" || name == "space") add_if(space);
    else if (name == "alnum") add_if([&](int b) { return alpha(b) || digit(b); });
    else if (name == "alpha") add_if(alpha);
    else if (name == "blank") add_if([](int b) { return b == ' ' || b == '\t'; });
    else if (name == "cntrl") add_if([](int b) { return b < 32 || b == 127; });
    else if (name == "graph") add_if(graph);
    else if (name == "lower") add_if(lower);
    else if (name == "print") add_if([&](int b) { return graph(b) || b == ' '; });
    else if (name == "punct") add_if([&](int b) { return graph(b) && !alpha(b) && !digit(b); });
    else if (name == "upper") add_if(upper);
    else if (name == "xdigit") add_if([&](int b) { return digit(b) || hex_value(static_cast<char>(b)) >= 0; });
    else return false;
    // ByteSet is handled as four 64-bit words, with byte b at bit b & 63 of word b >> 6.
    for (int k = 0; k < 4; ++k) set[k] |= s[k];
    return true;
}

void invert(ByteSet& set) {
    // Complements all 256 bytes, not just ASCII.
    for (auto& w : set) w = ~w;
}

// Closes a set under ASCII case: if either 'q' or 'Q' is present, both are added, so {a, B}
// becomes {a, A, b, B}.
void close_case(ByteSet& set) {
    for (int b = 'a'; b <= 'z'; ++b) {
        const auto lo = static_cast<unsigned char>(b);
        const auto up = static_cast<unsigned char>(b - 'a' + 'A');
        if (byte_set_has(set, lo) || byte_set_has(set, up)) {
            byte_set_add(set, lo);
            byte_set_add(set, up);
        }
    }
}

// Recursive-descent parser: alternation calls sequence, sequence calls atom and quantifier, and
// groups call alternation again; it appends nodes and sets, counts capturing groups and notes the
// features that need the backtracker.
class Parser {
public:
    Parser(std::string_view pattern, bool icase) : p_(pattern), icase_(icase) {}

    bool parse(int& root) {
        root = parse_alternation();
        // Example: "a)b" parses "a", stops at ')' with i_ at 1 of 3, and is rejected.
        return !failed_ && i_ == p_.size();  // a stray ')' stops the top level early
    }

    std::vector<Node> nodes;
    std::vector<ByteSet> sets;
    // Capturing groups are numbered 1, 2, ... in the order of their opening parentheses.
    std::uint32_t groups = 0;
    bool has_backref = false;
    bool has_look = false;

private:
    std::string_view p_;
    std::size_t i_ = 0;
    bool icase_;
    bool failed_ = false;
    // Nesting depth of parse_alternation calls; every group re-enters it, so this bounds the
    // parser's recursion.
    int depth_ = 0;
    // Capturing groups whose ')' has not been seen yet; a backreference to one of them is
    // rejected, e.g. (a\1).
    std::vector<std::uint32_t> open_groups_;

    bool more() const { return i_ < p_.size(); }
    char peek() const { return p_[i_]; }

    // Sets the flag that every caller checks and returns -1 in place of a node index.
    int fail() {
        failed_ = true;
        return -1;
    }

    int add(Node n) {
        nodes.push_back(std::move(n));
        return static_cast<int>(nodes.size() - 1);
    }

    int add_simple(Node::Kind kind, std::uint32_t value) {
        Node n;
        n.kind = kind;
        n.value = value;
        return add(std::move(n));
    }

    int add_set(ByteSet set) {
        sets.push_back(set);
        return add_simple(Node::Set, static_cast<std::uint32_t>(sets.size() - 1));
    }

    // Under icase, a letter becomes a two-byte set, so 'k' matches k and K; other bytes stay
    // single Byte nodes.
    int add_byte(unsigned char c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!icase_ || !letter) return add_simple(Node::Byte, c);
        ByteSet set{};
        byte_set_add(set, c);
        close_case(set);
        return add_set(set);
    }

    int parse_alternation() {
        // Fails before recursing further once nesting passes kRegexMaxDepth.
        if (++depth_ > kRegexMaxDepth) return fail();
        std::vector<int> alts{parse_sequence()};
        while (!failed_ && more() && peek() == '|') {
            ++i_;
            alts.push_back(parse_sequence());
        }
        --depth_;
        if (failed_) return -1;
        // A lone alternative is returned as is, so an Alt never has one kid; "a|" gives an Alt
        // whose second kid is Empty.
        if (alts.size() == 1) return alts[0];
        Node n;
        n.kind = Node::Alt;
        n.kids = std::move(alts);
        return add(std::move(n));
    }

    static bool quantifier_start(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

    int parse_sequence() {
        std::vector<int> items;
        // Stops at '|' and ')' without consuming them, leaving the caller to decide whether they
        // are valid there.
        while (!failed_ && more() && peek() != '|' && peek() != ')') {
            bool quantifiable = true;
            int atom = parse_atom(quantifiable);
            if (failed_) return -1;
            if (more() && quantifier_start(peek())) {
                // Anchors, word boundaries and lookaheads take no quantifier, so "^*" is an error.
                if (!quantifiable) return fail();
                Node r;
                r.kind = Node::Repeat;
                if (!parse_quantifier(r)) return fail();
                // A second quantifier would have nothing to repeat.
                if (more() && quantifier_start(peek())) return fail();
                r.kids.push_back(atom);
                atom = add(std::move(r));
            }
            items.push_back(atom);
        }
        if (failed_) return -1;
        // An empty sequence, as in "()" or either side of a bare "|", becomes an Empty node that
        // matches without consuming.
        if (items.empty()) return add_simple(Node::Empty, 0);
        if (items.size() == 1) return items[0];
        Node n;
        n.kind = Node::Concat;
        n.kids = std::move(items);
        return add(std::move(n));
    }

    // Needs at least one digit; it fails as soon as the running value exceeds kMaxCount, which
    // also keeps the int from overflowing.
    bool parse_count(int& value) {
        if (!more() || !is_digit(peek())) return false;
        value = 0;
        while (more() && is_digit(peek())) {
            value = value * 10 + (peek() - '0');
            if (value > kMaxCount) return false;
            ++i_;
        }
        return true;
    }

    // Called with i_ on the quantifier character; fills min, max and greedy of the Repeat node.
    bool parse_quantifier(Node& r) {
        const char c = p_[i_++];
        if (c == '*') {
            r.min = 0;
            r.max = kUnbounded;
        } else if (c == '+') {
            r.min = 1;
            r.max = kUnbounded;
        } else if (c == '?') {
            r.min = 0;
            r.max = 1;
        } else {
            // Accepts {n}, {n,} and {n,m}; "{,m}" has no leading digit and fails.
            if (!parse_count(r.min)) return false;
            r.max = r.min;
            if (more() && peek() == ',') {
                ++i_;
                r.max = kUnbounded;
                // Digits after the comma are optional; with none, max stays unbounded.
                if (more() && is_digit(peek()) && !parse_count(r.max)) return false;
            }
            if (!more() || peek() != '}') return false;
            ++i_;
            // Rejects reversed bounds such as {3,2}, while {2,2} is allowed.
            if (r.max != kUnbounded && r.max < r.min) return false;
        }
        // A trailing '?' makes the repeat lazy and is consumed here, so "a*?" is not taken as a
        // doubled quantifier.
        if (more() && peek() == '?') {
            r.greedy = false;
            ++i_;
        }
        return true;
    }

    int parse_atom(bool& quantifiable) {
        // Consumes the atom's first character; parse_sequence never calls this on '|' or ')', and
        // ']' or '}' here fall through to a literal byte.
        const char c = p_[i_++];
        switch (c) {
            case '^':
                quantifiable = false;
                return add_simple(Node::Assert, static_cast<std::uint32_t>(RegexAssert::TextStart));
            case '$':
                quantifiable = false;
                return add_simple(Node::Assert, static_cast<std::uint32_t>(RegexAssert::TextEnd));
            case '\\':
                return parse_escape(quantifiable);
            // '.' matches every byte except \n and \r, including bytes above 127.
            case '.': {
                ByteSet set{};
                invert(set);
                set['\n' >> 6] &= ~(std::uint64_t{1} << ('\n' & 63));
                set['\r' >> 6] &= ~(std::uint64_t{1} << ('\r' & 63));
                return add_set(set);
            }
            case '(':
                return parse_group(quantifiable);
            case '[':
                return parse_class();
            case '*':
            case '+':
            case '?':
            case '{':
                return fail();  // nothing to repeat
            default:
                return add_byte(static_cast<unsigned char>(c));
        }
    }

    // Called with '(' consumed: "(?:" groups without capturing, "(?=" and "(?!" make a lookahead
    // whose value is 1 when negative, and any other "(?" is an error.
    int parse_group(bool& quantifiable) {
        Node n;
        n.kind = Node::Group;
        if (more() && peek() == '?') {
            if (i_ + 1 >= p_.size()) return fail();
            const char k = p_[i_ + 1];
            if (k == ':') {
                i_ += 2;
            } else if (k == '=' || k == '!') {
                i_ += 2;
                n.kind = Node::Look;
                n.value = k == '!';
                quantifiable = false;
                has_look = true;
            } else {
                return fail();
            }
        } else {
            // The number is taken before the body is parsed, so in "((a)(b))" the outer group is 1
            // and the inner ones are 2 and 3.
            n.value = ++groups;
            open_groups_.push_back(n.value);
        }
        const int inner = parse_alternation();
        // An unclosed group such as "(ab" fails here.
        if (failed_ || !more() || peek() != ')') return fail();
        ++i_;
        // Checking the kind matters because a negative lookahead also has value 1 but was never
        // pushed.
        if (n.kind == Node::Group && n.value != 0) open_groups_.pop_back();
        n.kids.push_back(inner);
        return add(std::move(n));
    }

    // Single-byte escapes shared by atoms and classes; -1 when c is not one.
    int control_escape(char c) {
        // Returns the byte, -1 when c is not one of these escapes, or -2 when it is malformed; i_
        // already points past c.
        switch (c) {
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'v': return '\v';
            case '0': return 0;
            case 'c': {
                if (!more()) return -2;
                const char l = peek();
                if (!((l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z'))) return -2;
                ++i_;
                // Keeps the low five bits, so \cJ and \cj both give 10, a line feed.
                return l % 32;
            }
            case 'x':
            case 'u': {
                const std::size_t n = c == 'x' ? 2 : 4;
                if (p_.size() - i_ < n) return -2;
                int v = 0;
                for (std::size_t k = 0; k < n; ++k) {
                    const int h = hex_value(p_[i_ + k]);
                    if (h < 0) return -2;
                    v = v * 16 + h;
                }
                i_ += n;
                return v <= 0xFF ? v : -2;  // a byte pattern has no wider characters
            }
            default:
                return -1;
        }
    }

    // Called with i_ just after the backslash.
    int parse_escape(bool& quantifiable) {
        if (!more()) return fail();
        const char c = p_[i_++];
        if (c == 'b' || c == 'B') {
            quantifiable = false;
            return add_simple(Node::Assert, static_cast<std::uint32_t>(
                                                c == 'b' ? RegexAssert::WordBoundary
                                                         : RegexAssert::NotWordBoundary));
        }
        if (c == 'd' || c == 'w' || c == 's' || c == 'D' || c == 'W' || c == 'S') {
            ByteSet set{};
            // c | 0x20 lowercases the letter, so \D looks up "d"; c < 'a' then identifies the
            // upper-case, negated form, which also gains every byte above 127.
            named_class(std::string(1, static_cast<char>(c | 0x20)), set);
            if (c < 'a') invert(set);
            return add_set(set);
        }
        // Backreference digits are read greedily, and growth stops once n reaches 100000.
        if (c >= '1' && c <= '9') {
            std::uint32_t n = static_cast<std::uint32_t>(c - '0');
            while (more() && is_digit(peek()) && n < 100000) n = n * 10 + static_cast<std::uint32_t>(p_[i_++] - '0');
            // Only groups whose '(' appears earlier can be referenced, so "\1(a)" fails because
            // groups is still 0 at that point.
            if (n > groups) return fail();
            for (std::uint32_t g : open_groups_)
                if (g == n) return fail();
            has_backref = true;
            return add_simple(Node::Backref, n);
        }
        const int v = control_escape(c);
        if (v == -2) return fail();
        if (v >= 0) return add_byte(static_cast<unsigned char>(v));
        // Any other character stands for itself, e.g. \. is a literal dot.
        return add_byte(static_cast<unsigned char>(c));  // identity escape
    }

    // One member of a bracket class: a byte (returned) or a named set (in set, returns -1).
    int class_atom(ByteSet& set, bool& is_set) {
        is_set = false;
        const char c = p_[i_++];
        if (c == '\\') {
            if (!more()) return -2;
            const char e = p_[i_++];
            if (e == 'd' || e == 'w' || e == 's' || e == 'D' || e == 'W' || e == 'S') {
                ByteSet s{};
                named_class(std::string(1, static_cast<char>(e | 0x20)), s);
                if (e < 'a') invert(s);
                for (int k = 0; k < 4; ++k) set[k] |= s[k];
                is_set = true;
                return -1;
            }
            // Inside a class, \b is backspace (8), not a word boundary.
            if (e == 'b') return '\b';
            // Backreferences are not allowed inside a class.
            if (e >= '1' && e <= '9') return -2;
            const int v = control_escape(e);
            if (v == -2) return -2;
            return v >= 0 ? v : static_cast<unsigned char>(e);
        }
        // Handles the POSIX forms [:name:], [.c.] and [=c=], each closed by its own punctuation
        // followed by ']'.
        if (c == '[' && more() && (peek() == ':' || peek() == '.' || peek() == '=')) {
            const char kind = p_[i_++];
            const std::string close{kind, ']'};
            const std::size_t end = p_.find(close, i_);
            if (end == std::string_view::npos) return -2;
            const std::string_view name = p_.substr(i_, end - i_);
            // Skips the two-character terminator.
            i_ = end + 2;
            if (kind == ':') {
                if (!named_class(name, set)) return -2;
                is_set = true;
                return -1;
            }
            if (name.size() != 1) return -2;  // multi-character collating elements
            return static_cast<unsigned char>(name[0]);
        }
        return static_cast<unsigned char>(c);
    }

    // Called after '['; a leading '^' negates the class.
    int parse_class() {
        bool negate = false;
        if (more() && peek() == '^') {
            negate = true;
            ++i_;
        }
        ByteSet set{};
        while (true) {
            if (!more()) return fail();
            // A ']' right after '[' or '[^' closes the class, so "[]" is an empty class that
            // matches nothing.
            if (peek() == ']') {
                ++i_;
                break;
            }
            ByteSet named{};
            bool first_is_set = false;
            const int first = class_atom(named, first_is_set);
            if (first == -2) return fail();
            // A '-' followed by ']' does not form a range: in "[a-]" the next pass of the loop
            // takes '-' as an ordinary member.
            if (i_ + 1 < p_.size() && peek() == '-' && p_[i_ + 1] != ']') {
                ++i_;
                bool last_is_set = false;
                const int last = class_atom(named, last_is_set);
                // A range may not have a named set at either end, as in [\d-z], and must not be
                // reversed, as in [z-a].
                if (last == -2 || first_is_set || last_is_set || last < first) return fail();
                add_range(set, first, last);
            } else if (first_is_set) {
                for (int k = 0; k < 4; ++k) set[k] |= named[k];
            } else {
                byte_set_add(set, static_cast<unsigned char>(first));
            }
        }
        // Case closure comes before negation: with icase, [^a] becomes {a, A} and then excludes
        // both, whereas inverting first would give a set containing A, which closure would widen
        // to every byte.
        if (icase_) close_case(set);
        if (negate) invert(set);
        return add_set(set);
    }
};

// Emits the node tree into prog.code depth-first and patches jump targets once they are known;
// failed is set when the program or the number of gen calls grows past its limit.
class Emitter {
public:
    Emitter(const std::vector<Node>& nodes, RegexProgram& prog) : nodes_(nodes), prog_(prog) {}

    bool failed = false;

    void gen(int index) {
        if (failed) return;
        // Repetitions of empty groups emit nothing, so count the calls too.
        if (prog_.code.size() > kRegexMaxProgram || ++calls_ > kMaxCalls) {
            failed = true;
            return;
        }
        const Node& n = nodes_[static_cast<std::size_t>(index)];
        switch (n.kind) {
            case Node::Empty:
                break;
            case Node::Byte:
                emit(RegexOp::Byte, n.value);
                break;
            case Node::Set:
                emit(RegexOp::Set, n.value);
                break;
            case Node::Concat:
                for (int k : n.kids) gen(k);
                break;
            // For A|B|C this emits Split(A, next), A, Jmp, Split(B, C), B, Jmp, C, and patches
            // both Jmps to the end; x holds the left branch, so earlier alternatives are
            // preferred.
            case Node::Alt: {
                std::vector<std::uint32_t> jumps;
                for (std::size_t k = 0; k < n.kids.size(); ++k) {
                    if (k + 1 == n.kids.size()) {
                        gen(n.kids[k]);
                        break;
                    }
                    const std::uint32_t split = emit(RegexOp::Split, 0);
                    at(split).x = pc();
                    gen(n.kids[k]);
                    jumps.push_back(emit(RegexOp::Jmp, 0));
                    at(split).y = pc();
                }
                for (std::uint32_t j : jumps) at(j).x = pc();
                break;
            }
            case Node::Group:
                // Group g writes slots 2g and 2g+1; non-capturing groups have value 0 and emit no
                // Save.
                if (n.value != 0) emit(RegexOp::Save, 2 * n.value);
                gen(n.kids[0]);
                if (n.value != 0) emit(RegexOp::Save, 2 * n.value + 1);
                break;
            case Node::Assert:
                emit(RegexOp::Assert, n.value);
                break;
            case Node::Backref:
                emit(RegexOp::Backref, n.value);
                break;
            // Layout is Look, body, LookEnd; Look's x is patched to the instruction after LookEnd,
            // where matching continues once the lookahead has answered.
            case Node::Look: {
                const std::uint32_t look = emit(RegexOp::Look, n.value);
                gen(n.kids[0]);
                emit(RegexOp::LookEnd, 0);
                at(look).x = pc();
                break;
            }
            case Node::Repeat:
                gen_repeat(n);
                break;
        }
    }

    // Tells whether a node can match without consuming bytes; assertions, lookaheads and
    // backreferences count as nullable, since a backreference to an empty or unset group consumes
    // nothing.
    bool nullable(int index) const {
        const Node& n = nodes_[static_cast<std::size_t>(index)];
        switch (n.kind) {
            case Node::Byte:
            case Node::Set:
                return false;
            case Node::Concat:
                for (int k : n.kids)
                    if (!nullable(k)) return false;
                return true;
            case Node::Alt:
                for (int k : n.kids)
                    if (nullable(k)) return true;
                return false;
            case Node::Group:
                return nullable(n.kids[0]);
            case Node::Repeat:
                // A repeat is nullable when it may run zero times or when its body is nullable.
                return n.min == 0 || nullable(n.kids[0]);
            default:
                return true;
        }
    }

private:
    static constexpr std::size_t kMaxCalls = 1000000;
    const std::vector<Node>& nodes_;
    RegexProgram& prog_;
    std::size_t calls_ = 0;

    // Index that the next emitted instruction will get.
    std::uint32_t pc() const { return static_cast<std::uint32_t>(prog_.code.size()); }
    RegexInst& at(std::uint32_t i) { return prog_.code[i]; }

    std::uint32_t emit(RegexOp op, std::uint32_t arg) {
        RegexInst inst;
        inst.op = op;
        inst.arg = arg;
        prog_.code.push_back(inst);
        return pc() - 1;
    }

    // Unrolls min mandatory copies, then emits either an unbounded loop or max - min optional
    // copies. Example: a{2,4} emits a, a, Split, a, Split, a, and both Splits exit to the end, so
    // skipping one optional copy skips the rest.
    void gen_repeat(const Node& n) {
        const int kid = n.kids[0];
        for (int k = 0; k < n.min && !failed; ++k) gen(kid);
        if (n.max == kUnbounded) {
            const std::uint32_t split = emit(RegexOp::Split, 0);
            const std::uint32_t body = pc();
            // An iteration that matches nothing must not loop forever.
            const bool check = nullable(kid);
            // One loop register is allocated per nullable unbounded repeat, so prog_.loops ends as
            // their count, which sizes the backtracker's registers.
            const std::uint32_t reg = check ? prog_.loops++ : 0;
            if (check) emit(RegexOp::LoopStart, reg);
            gen(kid);
            if (check) emit(RegexOp::LoopCheck, reg);
            // Jumps back to the Split so that each iteration makes the choice again; the Split's
            // exit is the instruction after this Jmp.
            at(emit(RegexOp::Jmp, 0)).x = split;
            set_split(split, body, pc(), n.greedy);
            return;
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> optional;
        for (int k = n.min; k < n.max && !failed; ++k) {
            const std::uint32_t split = emit(RegexOp::Split, 0);
            optional.emplace_back(split, pc());
            gen(kid);
        }
        for (const auto& [split, body] : optional) set_split(split, body, pc(), n.greedy);
    }

    // Greedy puts the body in x, the branch tried first, and lazy puts the exit there.
    void set_split(std::uint32_t split, std::uint32_t body, std::uint32_t out, bool greedy) {
        at(split).x = greedy ? body : out;
        at(split).y = greedy ? out : body;
    }
};

// Bytes that can begin a match, following every empty-width step from the start.
void compute_start_filter(RegexProgram& prog) {
    // Starts unfiltered; start_filter becomes true only if the walk ends without reaching an
    // instruction that may match without consuming a byte.
    prog.first_bytes = ByteSet{};
    prog.start_filter = false;
    // seen keeps the walk from revisiting pcs, which the back edges of loops would otherwise
    // cause.
    std::vector<char> seen(prog.code.size(), 0);
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const std::uint32_t pc = stack.back();
        stack.pop_back();
        if (seen[pc]) continue;
        seen[pc] = 1;
        const RegexInst& inst = prog.code[pc];
        switch (inst.op) {
            case RegexOp::Byte:
                byte_set_add(prog.first_bytes, static_cast<unsigned char>(inst.arg));
                break;
            case RegexOp::Set:
                for (int k = 0; k < 4; ++k) prog.first_bytes[k] |= prog.sets[inst.arg][k];
                break;
            case RegexOp::Split:
                stack.push_back(inst.y);
                stack.push_back(inst.x);
                break;
            case RegexOp::Jmp:
                stack.push_back(inst.x);
                break;
            case RegexOp::Save:
            case RegexOp::Assert:
            case RegexOp::LoopStart:
            case RegexOp::LoopCheck:
                stack.push_back(pc + 1);
                break;
            case RegexOp::Look:
                stack.push_back(inst.x);  // reads no byte: the first one comes after it
                break;
            // Match, Backref and LookEnd land here; first_bytes may already be partly filled, but
            // start_filter stays false.
            default:
                return;  // can match empty, or begins with a backreference
        }
    }
    // Example: "ab|cd" gives {a, c} and "x*y" gives {x, y}, while "a?" reaches Match and keeps no
    // filter.
    prog.start_filter = true;
}

// What every match of a node contains: the longest run of literal bytes
// known, whether the node matches that run and nothing else, and whether it
// cannot match at all (an empty class, such as [^\s\S]).
struct Literal {
    std::string run;
    bool exact = false;
    bool never = false;
};

// On a tie, the earlier run is kept.
void keep_longer(std::string& best, const std::string& run) {
    if (run.size() > best.size()) best = run;
}

// Combines children bottom-up; a Set never contributes bytes, even with one member, and only
// reports that an empty set cannot match.
Literal required_literal(const std::vector<Node>& nodes, const std::vector<ByteSet>& sets, int index) {
    const Node& n = nodes[static_cast<std::size_t>(index)];
    Literal r;
    switch (n.kind) {
        case Node::Byte:
            r.run.assign(1, static_cast<char>(n.value));
            r.exact = true;
            break;
        case Node::Set:
            r.never = sets[n.value] == ByteSet{};
            break;
        case Node::Group:
            r = required_literal(nodes, sets, n.kids[0]);
            break;
        case Node::Concat: {
            std::string run;
            r.exact = true;
            // Adjacent exact children join into one run and a non-exact child ends it. Example:
            // "ab[xy]cde" yields the runs "ab" and "cde", keeps "cde" and is not exact.
            for (int k : n.kids) {
                const Literal kid = required_literal(nodes, sets, k);
                // One child that cannot match makes the whole sequence unmatchable.
                if (kid.never) return Literal{{}, false, true};
                if (kid.exact) {
                    run += kid.run;
                    continue;
                }
                r.exact = false;
                keep_longer(r.run, run);
                keep_longer(r.run, kid.run);
                run.clear();
            }
            keep_longer(r.run, run);
            break;
        }
        case Node::Alt: {
            // Branches that cannot match take no part; of several that can,
            // no common run is looked for.
            int live = 0;
            for (int k : n.kids) {
                Literal kid = required_literal(nodes, sets, k);
                if (kid.never) continue;
                // A single live branch passes its literal up unchanged, e.g. "abc|[^\s\S]"
                // requires "abc".
                if (++live == 1) r = std::move(kid);
            }
            if (live == 0) r.never = true;
            if (live > 1) r = Literal{};
            break;
        }
        case Node::Repeat:
            // A repeat that may run zero times requires nothing; otherwise its body's run must
            // appear, and the result stays exact only for {1,1}, so "(ab)+" requires "ab" but is
            // not exact.
            if (n.min >= 1) {
                r = required_literal(nodes, sets, n.kids[0]);
                r.exact = r.exact && n.min == 1 && n.max == 1;
            }
            break;
        default:
            break;  // assertions, lookaheads and backreferences bring no bytes of their own
    }
    return r;
}

}  // namespace

// Returns nullopt for a pattern that fails to parse or whose program outgrows its limits.
std::optional<RegexProgram> compile_regex(std::string_view pattern, bool icase) {
    Parser parser(pattern, icase);
    int root = -1;
    if (!parser.parse(root)) return std::nullopt;

    RegexProgram prog;
    prog.icase = icase;
    prog.groups = parser.groups;
    prog.sets = std::move(parser.sets);
    // Backreferences and lookaheads need the backtracker; all other patterns leave
    // needs_backtracking false.
    prog.needs_backtracking = parser.has_backref || parser.has_look;
    Emitter emitter(parser.nodes, prog);
    emitter.gen(root);
    // Rejecting at >= leaves room for the Match appended next, so the final program stays within
    // kRegexMaxProgram instructions.
    if (emitter.failed || prog.code.size() >= kRegexMaxProgram) return std::nullopt;
    RegexInst match;
    match.op = RegexOp::Match;
    // Match is the last instruction and is reached by every path that completes the root.
    prog.code.push_back(match);
    // Runs after Match is appended, because reaching Match is how the walk learns that a pattern
    // can match empty.
    compute_start_filter(prog);
    // Computed from the syntax tree rather than from the emitted program.
    prog.required = required_literal(parser.nodes, prog.sets, root).run;
    return prog;
}

}  // namespace tralmek
