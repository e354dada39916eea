/*
 * Feeds JSON text to the library's event parser and rebuilds values from the events, so that one
 * member or element is held at a time. Each public function skips the BOM, sets up a handler and
 * runs the parse; the handler calls the caller's function in the middle of the parse, as soon as a
 * value is complete. For an object under a key, a filter stands in front of the member stream and
 * forwards that object's events. Errors leave as exceptions thrown by the handlers, so the result
 * of the parse call is not looked at.
 */
#include "engine/json_stream.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::json {

namespace {

enum class TopLevel { Object, Array };

// Receives the parser's events. Depth 1 is inside the top-level container; everything deeper is built into
// m_value, the way the library's own DOM builder does it, and handed over when the member is complete.
class MemberStream {
public:
    using MemberFn = std::function<void(std::string_view, Json&&)>;
    using ElementFn = std::function<void(std::size_t, Json&&)>;

    // One of the two callbacks is null, and which one decides the top level that is accepted. Both
    // are kept as pointers, so the functions must outlive the stream.
    MemberStream(std::string_view text, std::size_t bom_size, const MemberFn* on_member, const ElementFn* on_element)
        : m_text(text), m_bom_size(bom_size), m_on_member(on_member), m_on_element(on_element) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool value) { return Value(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Value(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(Json(value)); }
    bool string(Json::string_t& value) { return Value(Json(value)); }
    bool binary(Json::binary_t& value) { return Value(Json(Json::binary_t(value))); }

    bool start_object(std::size_t) { return Open(Json::object(), TopLevel::Object); }
    bool start_array(std::size_t) { return Open(Json::array(), TopLevel::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // With nothing under construction the key names a top-level member and is copied for
    // Deliver(). Otherwise it opens a slot in the innermost object, which the next value fills. A
    // repeated key in a nested object finds its old slot again, so {"a":1,"a":2} ends up with a =
    // 2.
    bool key(Json::string_t& key) {
        if (m_stack.empty()) {
            m_key.assign(key);
        } else {
            m_slot = &(*m_stack.back())[key];
        }
        return true;
    }

    // The parser counts from the end of the BOM, so the BOM's size is added back: byte 5 after a
    // 3-byte BOM is reported as byte 8 of the whole text.
    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        throw ParseError(m_text, position + m_bom_size, error.what(), token);
    }

private:
    TopLevel Expected() const { return m_on_member != nullptr ? TopLevel::Object : TopLevel::Array; }

    [[noreturn]] void ThrowWrongTopLevel(const Json& found) const {
        // Points at the first character that is not whitespace, counted from 1: for two spaces and
        // then 5, start is 2 and the reported position is 3.
        auto start = m_text.find_first_not_of(" \t\r\n", m_bom_size);
        std::string reason = Expected() == TopLevel::Object ? "expected an object at the top level, found "
                                                            : "expected an array at the top level, found ";
        throw ParseError(m_text, start == std::string_view::npos ? m_text.size() + 1 : start + 1,
                         reason + TypeName(found));
    }

    // A scalar at depth 0 is the whole document, which neither callback can take. At depth 1 it is
    // a complete member and goes straight out; deeper down it joins the container on top of the
    // stack.
    bool Value(Json&& value) {
        if (m_depth == 0) {
            ThrowWrongTopLevel(value);
        }
        if (m_stack.empty()) {
            Deliver(std::move(value));
        } else {
            Place(std::move(value));
        }
        return true;
    }

    bool Open(Json&& container, TopLevel kind) {
        if (m_depth == 0) {
            if (kind != Expected()) {
                ThrowWrongTopLevel(container);
            }
            // The top-level container is counted but not stored. This is what keeps memory down to
            // one member, and it leaves m_stack one shorter than m_depth.
            m_depth = 1;
            return true;
        }
        // The top level counts as the first level, so MAX_DEPTH open containers pass and one more
        // throws.
        if (++m_depth > MAX_DEPTH) {
            throw TooDeepError(m_text);
        }
        if (m_stack.empty()) {
            m_value = std::move(container);
            m_stack.push_back(&m_value);
        } else {
            m_stack.push_back(Place(std::move(container)));
        }
        return true;
    }

    // In {"a":[1]} the end of the array empties the stack and delivers [1] under "a". The end of
    // the outer object then finds the stack already empty and has nothing to deliver.
    bool Close() {
        --m_depth;
        if (m_stack.empty()) {
            return true;
        }
        m_stack.pop_back();
        if (m_stack.empty()) {
            Deliver(std::move(m_value));
        }
        return true;
    }

    // Puts a value into the container being built; the returned pointer stays valid while the value is the
    // container's last one, which is as long as it sits on the stack.
    Json* Place(Json&& value) {
        Json& parent = *m_stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    // Array elements are numbered from 0 in the order they complete.
    void Deliver(Json&& value) {
        if (m_on_member != nullptr) {
            (*m_on_member)(m_key, std::move(value));
        } else {
            (*m_on_element)(m_index++, std::move(value));
        }
        // The callback is merely offered the value and may leave it in place, so the reset frees
        // it before the next one is built.
        m_value = Json();
    }

    std::string_view m_text;
    std::size_t m_bom_size;
    const MemberFn* m_on_member;
    const ElementFn* m_on_element;
    // Open containers, the top-level one included; 0 before the document's first bracket and after
    // its last.
    std::size_t m_depth = 0;
    std::size_t m_index = 0;
    std::string m_key;
    Json m_value;
    // The path from m_value down to the innermost open container. It is empty between members.
    std::vector<Json*> m_stack;
    // Where the value after the latest nested key goes. It is read once, right after key() sets
    // it, so later keys may overwrite it.
    Json* m_slot = nullptr;
};

// Passes the events of one top-level member's object value on to a member stream, and only those: the rest of the
// file is read for its well-formedness and dropped. The first member of that name that holds an object is taken.
class NestedMemberFilter {
public:
    // The inner stream sees the chosen object as if it were a whole document, so that object's
    // members are its top-level members.
    NestedMemberFilter(std::string_view text, std::size_t bom_size, std::string_view member,
                       const MemberStream::MemberFn* on_member)
        : m_inner(text, bom_size, on_member, nullptr), m_text(text), m_bom_size(bom_size), m_member(member) {}

    bool Found() const { return m_found; }

    bool null() { return Inside() ? m_inner.null() : Scalar(); }
    bool boolean(bool value) { return Inside() ? m_inner.boolean(value) : Scalar(); }
    bool number_integer(Json::number_integer_t value) { return Inside() ? m_inner.number_integer(value) : Scalar(); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Inside() ? m_inner.number_unsigned(value) : Scalar();
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Inside() ? m_inner.number_float(value, text) : Scalar();
    }
    bool string(Json::string_t& value) { return Inside() ? m_inner.string(value) : Scalar(); }
    bool binary(Json::binary_t& value) { return Inside() ? m_inner.binary(value) : Scalar(); }

    bool start_object(std::size_t size) {
        if (Inside()) {
            ++m_inner_depth;
            return m_inner.start_object(size);
        }
        // In {"t":1,"t":{"a":2},"t":{"b":3}} the scalar is passed over, the second "t" is taken
        // and the third is dropped because m_found is set. The taken object is counted in
        // m_inner_depth, so m_depth stays at 1.
        if (m_depth == 1 && m_at_member && !m_found) {
            m_found = true;
            m_inner_depth = 1;
            return m_inner.start_object(size);
        }
        return Enter();
    }
    // An array is not a match even under the right key; it is entered and dropped.
    bool start_array(std::size_t size) {
        if (Inside()) {
            ++m_inner_depth;
            return m_inner.start_array(size);
        }
        return Enter();
    }
    // The inner stream gets the end event before Leave() lowers the count. When the count reaches
    // 0, the events that follow belong to the filter again.
    bool end_object() { return Inside() ? Leave(m_inner.end_object()) : Close(); }
    bool end_array() { return Inside() ? Leave(m_inner.end_array()) : Close(); }

    bool key(Json::string_t& key) {
        if (Inside()) {
            return m_inner.key(key);
        }
        // Keys further down are ignored, so a member of the same name inside another object does
        // not match.
        if (m_depth == 1) {
            m_at_member = key == m_member;
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const Json::exception& error) {
        throw ParseError(m_text, position + m_bom_size, error.what(), token);
    }

private:
    bool Inside() const { return m_inner_depth > 0; }
    bool Scalar() {
        m_at_member = false;
        return true;
    }
    // Clearing the flag ends the claim of the last key: it applies to the one value that follows
    // it. The depth limit holds for dropped parts too.
    bool Enter() {
        m_at_member = false;
        if (++m_depth > MAX_DEPTH) {
            throw TooDeepError(m_text);
        }
        return true;
    }
    bool Close() {
        --m_depth;
        return true;
    }
    bool Leave(bool result) {
        --m_inner_depth;
        return result;
    }

    MemberStream m_inner;
    std::string_view m_text;
    std::size_t m_bom_size;
    std::string_view m_member;
    std::size_t m_depth = 0;
    std::size_t m_inner_depth = 0;
    bool m_at_member = false;
    bool m_found = false;
};

// The parser reads the text after the BOM, while the stream keeps the full text so that error
// positions fit the file.
void Stream(std::string_view text, MemberStream::MemberFn const* on_member, MemberStream::ElementFn const* on_element) {
    std::string_view body = SkipBom(text);
    MemberStream stream(text, text.size() - body.size(), on_member, on_element);
    Json::sax_parse(body.begin(), body.end(), &stream);
}

} // namespace

// Members that come before a syntax error have already reached `fn` by the time the exception is
// thrown.
void ForEachMember(std::string_view text, const std::function<void(std::string_view key, Json&& value)>& fn) {
    Stream(text, &fn, nullptr);
}

void ForEachElement(std::string_view text, const std::function<void(std::size_t index, Json&& value)>& fn) {
    Stream(text, nullptr, &fn);
}

bool ForEachMemberOf(std::string_view text, std::string_view member,
                     const std::function<void(std::string_view key, Json&& value)>& fn) {
    std::string_view body = SkipBom(text);
    NestedMemberFilter filter(text, text.size() - body.size(), member, &fn);
    Json::sax_parse(body.begin(), body.end(), &filter);
    return filter.Found();
}

} // namespace engine::json
