#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Sloshkit {

// A document that is not valid JSON, or whose values do not fit the record's fields.
class JsonMappingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value sits in the document ("data[2].active"); rendered only when a value is rejected.
struct JsonPath {
    // Records that hold records of their own type could nest without end; the mapper recurses, so
    // it stops at this depth instead of running out of stack.
    static constexpr int MAX_DEPTH = 100;

    JsonPath() = default;
    JsonPath(const JsonPath* parent, std::string_view key) : Parent(parent), Key(key), Depth(parent->Depth + 1) {}
    JsonPath(const JsonPath* parent, size_t index) : Parent(parent), Index(index), IsIndex(true), Depth(parent->Depth + 1) {}

    const JsonPath* Parent = nullptr;
    std::string_view Key;
    size_t Index = 0;
    bool IsIndex = false;
    int Depth = 0;

    std::string Text() const;
    [[noreturn]] void Fail(const nlohmann::json& value, std::string_view expected) const;
    void RequireDepth() const;
};

template <typename R> class JsonField;
// A record's one declaration of its keys, in field order:
//   static const JsonFields<R>& JsonMapping() { static const JsonFields<R> table{{"key", &R::member}}; return table; }
template <typename R> using JsonFields = std::vector<JsonField<R>>;

template <typename R>
concept JsonRecord = std::is_default_constructible_v<R> && requires {
    { R::JsonMapping() } -> std::same_as<const JsonFields<R>&>;
};
// An enumeration read by its members' exact names or by any 32-bit integer; it names its members
// with a `JsonEnumNames(E)` found next to it, returning pairs of (name, member).
template <typename E>
concept JsonEnum = std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, int32_t> && requires(E e) {
    JsonEnumNames(e);
};

// The kinds of field, one reader each. A member of any other type does not compile, so no value is
// ever converted loosely.
void JsonRead(const nlohmann::json& value, int32_t& field, const JsonPath& path); // integers in 32 bits
void JsonRead(const nlohmann::json& value, float& field, const JsonPath& path);   // numbers in float range
void JsonRead(const nlohmann::json& value, bool& field, const JsonPath& path);
void JsonRead(const nlohmann::json& value, std::optional<std::string>& field, const JsonPath& path); // null: absent

template <JsonEnum E> void JsonRead(const nlohmann::json& value, E& field, const JsonPath& path) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        for (const auto& [memberName, member] : JsonEnumNames(E{}))
            if (name == memberName) {
                field = member;
                return;
            }
        path.Fail(value, "a member name of the enumeration");
    }
    int32_t number = 0;
    if (!value.is_number_integer()) path.Fail(value, "a member name or a whole number");
    JsonRead(value, number, path);
    field = static_cast<E>(number); // values without a member are kept as they are
}

template <JsonRecord R> void JsonMapObject(const nlohmann::json& object, R& record, const JsonPath& path);

template <JsonRecord R> void JsonRead(const nlohmann::json& value, std::shared_ptr<R>& field, const JsonPath& path) {
    if (value.is_null()) {
        field = nullptr;
        return;
    }
    if (!value.is_object()) path.Fail(value, "an object");
    path.RequireDepth();
    auto record = std::make_shared<R>();
    JsonMapObject(value, *record, path);
    field = std::move(record);
}

template <typename E> void JsonRead(const nlohmann::json& value, std::optional<std::vector<E>>& field, const JsonPath& path) {
    if (value.is_null()) {
        field.reset();
        return;
    }
    if (!value.is_array()) path.Fail(value, "an array");
    path.RequireDepth();
    std::vector<E> elements(value.size());
    for (size_t i = 0; i < elements.size(); ++i) JsonRead(value[i], elements[i], JsonPath(&path, i));
    field = std::move(elements);
}

template <typename M>
concept JsonReadable = requires(const nlohmann::json& value, M& field, const JsonPath& path) { JsonRead(value, field, path); };

// One row of a record's table: the key, exactly as written in the document, and the member it fills.
// The member's type is the field's kind.
template <typename R> class JsonField {
public:
    template <JsonReadable M>
    JsonField(std::string key, M R::*member)
        : Key(std::move(key)), _read([member](const nlohmann::json& value, R& record, const JsonPath& path) {
              JsonRead(value, record.*member, path);
          }) {}

    const std::string Key;
    void Read(const nlohmann::json& value, R& record, const JsonPath& path) const { _read(value, record, path); }

private:
    std::function<void(const nlohmann::json&, R&, const JsonPath&)> _read;
};

// Keys match exactly; keys without a field are ignored; fields without a key keep their value. Of
// duplicate keys the parser keeps the last.
template <JsonRecord R> void JsonMapObject(const nlohmann::json& object, R& record, const JsonPath& path) {
    for (const JsonField<R>& field : R::JsonMapping()) {
        auto found = object.find(field.Key);
        if (found != object.end()) field.Read(*found, record, JsonPath(&path, field.Key));
    }
}

// Turns JSON text into a record; every failure is a JsonMappingError.
class JsonMapper {
public:
    JsonMapper() = default;
    // Also refuses, while parsing, a document whose arrays and objects nest deeper than `maxDepth`
    // (the outermost is 1), in keys without a field too: a document from outside is never built deep.
    explicit JsonMapper(int maxDepth) : _maxDepth(maxDepth) {}

    // Null for the JSON null; a document that is not an object fails, like any value that does not fit.
    template <JsonRecord T> std::shared_ptr<T> Map(std::string_view text) const {
        nlohmann::json document = Parse(text);
        std::shared_ptr<T> record;
        JsonRead(document, record, JsonPath{});
        return record;
    }

private:
    nlohmann::json Parse(std::string_view text) const;

    int _maxDepth = 0; // 0: any
};

// Why `text` is not a document of T: empty, the JSON null, or not mapping with `mapper`; none
// when it is one. For the checks of values from outside.
template <JsonRecord T> std::optional<std::string> MappingProblem(const JsonMapper& mapper, std::string_view text) {
    try {
        if (text.empty() || !mapper.Map<T>(text)) return "it is empty or null, which is no document";
        return std::nullopt;
    } catch (const JsonMappingError& error) {
        return error.what();
    }
}

} // namespace Sloshkit
