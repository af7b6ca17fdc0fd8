#include "platform/prefs/prefs_format.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace pm {

namespace {

using Json = nlohmann::json;

// Accepts exactly one object whose members are whole numbers that fit an int; anything else ends
// the parse at once with the reason.
class FlatIntObject : public nlohmann::json_sax<Json> {
  public:
    explicit FlatIntObject(PrefValues& out) : out_(out) {}
    std::string problem;

    bool null() override { return notAnInt(); }
    bool boolean(bool) override { return notAnInt(); }
    bool number_integer(number_integer_t v) override {
        return v >= INT_MIN && v <= INT_MAX ? store(static_cast<int>(v)) : notAnInt();
    }
    bool number_unsigned(number_unsigned_t v) override {
        // Non-negative numbers arrive here and negative ones in number_integer, so both need a
        // range check: 2147483647 is stored, 2147483648 is refused instead of wrapping in the
        // cast.
        return v <= static_cast<number_unsigned_t>(INT_MAX) ? store(static_cast<int>(v)) : notAnInt();
    }
    bool number_float(number_float_t, const string_t&) override { return notAnInt(); }
    bool string(string_t&) override { return notAnInt(); }
    bool binary(binary_t&) override { return notAnInt(); }
    bool start_object(std::size_t) override {
        // Only the outermost brace finds depth 0. In {"a": {"b": 1}} the second brace finds 1 and
        // is refused while key_ is still "a", so the message names the right member.
        if (depth_++ == 0) return true;
        return notAnInt();
    }
    bool key(string_t& k) override {
        key_ = k;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return depth_ == 0 ? fail("not a JSON object") : notAnInt(); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return fail("not JSON");
    }

  private:
    bool store(int v) {
        if (depth_ == 0) return fail("not a JSON object");
        out_[key_] = v;
        return true;
    }
    bool notAnInt() {
        if (depth_ == 0) return fail("not a JSON object");
        // The key goes into a log line: escaped, so no byte of it can split or garble the line.
        return fail(Json(key_).dump(-1, ' ', true, Json::error_handler_t::replace) + " is not an int");
    }
    bool fail(std::string why) {
        if (problem.empty()) problem = std::move(why);
        return false;
    }

    PrefValues& out_;
    std::string key_;
    int depth_ = 0;
};

}  // namespace

std::string parsePrefs(std::string_view text, PrefValues& out) {
    PrefValues values;
    FlatIntObject reader(values);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
    if (!ok) return reader.problem.empty() ? "not JSON" : reader.problem;
    // Replaces everything `out` held before; a failed parse has already returned and leaves it
    // untouched.
    out = std::move(values);
    return {};
}

std::string formatPrefs(const PrefValues& values) {
    Json doc = Json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    // Compact: a store near the read limit must not grow past it by being saved (indenting adds a fifth).
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace pm
