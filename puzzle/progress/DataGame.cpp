/*
 * Turns a player's record into XML text and back. Writing appends one element per field through
 * the Text overloads. Reading starts from a new record and overwrites a field when its element is
 * present, parses and passes its range check, so one bad value does not cost the player the rest.
 * A broken document or a wrong root gives no record at all, with the reason in the fault text.
 * Element names must match between ToXml and FromXml, or a field silently falls back to its
 * default.
 */
#include "puzzle/progress/DataGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>

#include "engine/core/FloatText.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* XSI_NAMESPACE = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* XSD_NAMESPACE = "http://www.w3.org/2001/XMLSchema";
constexpr std::size_t QUOTED_TEXT_LIMIT = 40; // keeps a log line readable whatever the file holds

// Counts within the skins on offer: with entries 0 and 7 owned the result is 1. The minimum is
// needed because a stored array may be shorter than that, even empty.
std::int32_t CountOwned(const std::vector<bool>& status) {
    const auto end = status.begin() + std::min<std::ptrdiff_t>(DataGame::MaxTheme(), std::ssize(status));
    return static_cast<std::int32_t>(std::count(status.begin(), end, true));
}

// ---- writing

std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(std::int32_t value) { return std::to_string(value); }
std::string Text(float value) { return Engine::ShortestText(value); } // shortest form that reads back

template <typename T>
void AppendText(pugi::xml_node parent, const char* name, T value) {
    parent.append_child(name).text().set(Text(value).c_str());
}

void AppendStatus(pugi::xml_node parent, const char* name, const std::vector<bool>& status) {
    pugi::xml_node array = parent.append_child(name);
    for (const bool owned : status) AppendText(array, "boolean", owned);
}

// pugixml may hand over the document in several chunks, so each one is appended.
struct StringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* data, std::size_t size) override { Text.append(static_cast<const char*>(data), size); }
};

// ---- reading

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view XML_SPACE = " \t\r\n";
    const auto first = text.find_first_not_of(XML_SPACE);
    // Blank text gives an empty view, which the boolean and integer parsers refuse. Any other
    // result still points into the caller's buffer and must not outlive it.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(XML_SPACE) - first + 1);
}

// XML Schema booleans: "true"/"false" and "1"/"0".
bool Parse(std::string_view text, bool& value) {
    if (text == "true" || text == "1") value = true;
    else if (text == "false" || text == "0") value = false;
    else return false;
    return true;
}

// XML Schema numbers may carry one leading '+', which from_chars does not take.
std::string_view WithoutPlus(std::string_view text) {
    // "+7" becomes "7", while "+-7" keeps its plus so that the integer parser refuses it instead
    // of reading -7. A lone "+" stays as it is and is refused there too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}
bool Parse(std::string_view text, std::int32_t& value) {
    text = WithoutPlus(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: "12abc" yields 12 without an error but stops before the end, and
    // "2147483648" is consumed whole but reports overflow.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
bool Parse(std::string_view text, float& value) { return Engine::ParseWholeFloat(WithoutPlus(text), value); }

std::string Quoted(std::string_view text) {
    if (text.size() <= QUOTED_TEXT_LIMIT) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, QUOTED_TEXT_LIMIT)) + "...\"";
}

std::string Repair(const std::string& what, std::string_view text, const char* problem, const char* outcome) {
    return what + " " + Quoted(text) + " " + problem + "; " + outcome;
}

// The default check in Read, for fields such as the booleans where whatever parses is acceptable.
template <typename T>
bool AnyValue(T) {
    return true;
}
bool NotNegative(std::int32_t value) { return value >= 0; }
bool PlayableLevel(std::int32_t level) { return level >= 0 && level <= DataGame::MAX_LEVEL; }
bool OnOffer(std::int32_t index) { return index >= 0 && index < DataGame::MaxTheme(); }
bool Finite(float value) { return std::isfinite(value); }

// An absent element leaves the field as it is (the new-record value); of repeated elements the
// first counts. Every value replaced by a fallback is described in `repairs`.
template <typename T>
void Read(pugi::xml_node parent, const char* name, T& field, std::vector<std::string>& repairs, bool (*acceptable)(T) = AnyValue<T>) {
    const pugi::xml_node node = parent.child(name);
    if (!node) return;
    const std::string_view text = Trimmed(node.text().get());
    // Parsing goes into a local, so a refused text cannot leave the field half changed. The range
    // check runs only once parsing has succeeded, and the message tells the two cases apart.
    T value{};
    const char* problem = !Parse(text, value) ? "is not a valid value" : !acceptable(value) ? "is out of range"
                                                                                            : nullptr;
    if (problem) return repairs.push_back(Repair(name, text, problem, "using the new-player value"));
    field = value;
}

// A present array element replaces the array with exactly its entries, however many; of repeated
// array elements the last counts, as the record's original reader does.
void ReadStatus(pugi::xml_node parent, const char* name, std::vector<bool>& field, std::vector<std::string>& repairs) {
    pugi::xml_node node;
    for (pugi::xml_node candidate = parent.child(name); candidate; candidate = candidate.next_sibling(name)) node = candidate;
    if (!node) return;
    std::vector<bool> status;
    for (const pugi::xml_node entry : node.children("boolean")) {
        // Starts as not owned, which is what an unreadable entry then counts as.
        bool owned = false;
        const std::string_view text = Trimmed(entry.text().get());
        if (!Parse(text, owned))
            repairs.push_back(Repair(std::string(name) + " entry " + std::to_string(status.size()), text, "is not a valid value",
                                     "counted as not owned"));
        // Pushed even when the text was unreadable, so later entries keep their skin index:
        // "true", "x", "true" gives owned, not owned, owned.
        status.push_back(owned);
    }
    // An array element without entries therefore leaves an empty list, not the new-player one.
    field = std::move(status);
}
} // namespace

std::vector<bool> DataGame::NewStatus() {
    std::vector<bool> status(STATUS_LENGTH, false);
    status[0] = true;
    return status;
}

std::int32_t DataGame::NumUnlockTube() const { return CountOwned(TubeStatus); }
std::int32_t DataGame::NumUnlockTheme() const { return CountOwned(ThemeStatus); }

std::string DataGame::ToXml() const {
    pugi::xml_document document;
    // With a declaration node in the tree, save does not add pugixml's default one, which would
    // lack the encoding attribute.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    // Only a label: save is told to write UTF-8 bytes, and FromXml likewise names UTF-8 to the
    // parser.
    declaration.append_attribute("encoding") = "utf-16";
    pugi::xml_node root = document.append_child("DataGame");
    root.append_attribute("xmlns:xsi") = XSI_NAMESPACE;
    root.append_attribute("xmlns:xsd") = XSD_NAMESPACE;

    AppendText(root, "IsMusic", IsMusic);
    AppendText(root, "IsSound", IsSound);
    AppendText(root, "IsVibrate", IsVibrate);
    AppendText(root, "CurrentLevel", CurrentLevel);
    AppendText(root, "NumUndo", NumUndo);
    AppendStatus(root, "TubeStatus", TubeStatus);
    AppendStatus(root, "ThemeStatus", ThemeStatus);
    AppendText(root, "DefaultTube", DefaultTube);
    AppendText(root, "DefaultTheme", DefaultTheme);
    AppendText(root, "Coin", Coin);
    // This field sits one level deeper, inside its own element, and FromXml looks for it there.
    AppendText(root.append_child("GameConfig"), "TimeCanWatchAds", GameConfig.TimeCanWatchAds);

    StringWriter writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    if (!writer.Text.empty() && writer.Text.back() == '\n') writer.Text.pop_back(); // none after the root
    return writer.Text;
}

std::optional<DataGame> DataGame::FromXml(std::string_view text, std::string& fault, std::vector<std::string>& repairs) {
    // Repairs from an earlier call are dropped, but the fault text is written only on failure, so
    // it means something only after an empty result.
    repairs.clear();
    pugi::xml_document document;
    // The declaration says utf-16 for the serializer's sake; the stored text is UTF-8.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed.status != pugi::status_ok) { // a partial tree may exist; it is not a save
        fault = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    // Comparing through string_view compares the characters; two plain char pointers would compare
    // addresses.
    if (std::string_view(root.name()) != "DataGame") {
        fault = "root element is <" + std::string(root.name()) + ">, not <DataGame>";
        return std::nullopt;
    }

    // Every field begins at its new-player value. A stored CurrentLevel of 1000001 parses but
    // exceeds MAX_LEVEL, so the level stays 0 and one repair is noted.
    DataGame data;
    Read(root, "IsMusic", data.IsMusic, repairs);
    Read(root, "IsSound", data.IsSound, repairs);
    Read(root, "IsVibrate", data.IsVibrate, repairs);
    Read(root, "CurrentLevel", data.CurrentLevel, repairs, PlayableLevel);
    Read(root, "NumUndo", data.NumUndo, repairs, NotNegative);
    ReadStatus(root, "TubeStatus", data.TubeStatus, repairs);
    ReadStatus(root, "ThemeStatus", data.ThemeStatus, repairs);
    Read(root, "DefaultTube", data.DefaultTube, repairs, OnOffer);
    Read(root, "DefaultTheme", data.DefaultTheme, repairs, OnOffer);
    Read(root, "Coin", data.Coin, repairs, NotNegative);
    // When the GameConfig element is absent, child returns a null node, whose own children are
    // null too, so Read leaves the default without noting a repair.
    Read(root.child("GameConfig"), "TimeCanWatchAds", data.GameConfig.TimeCanWatchAds, repairs, Finite);
    return data;
}
