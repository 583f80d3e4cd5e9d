/*
 * Turns the progress record into its JSON text and back. Writing fills insertion-ordered objects
 * member by member. Reading parses the text into a tree and walks it with small readers, which
 * take a value and the path that names it in messages. The first value of a wrong kind or range
 * throws ReadFailure, which SaveDataFromJson turns into an error text and no record. Both
 * directions spell out the member names separately, so a rename on one side alone makes the reader
 * skip that member and leave its default.
 */
#include "game/save/save_data.h"

#include <limits>

#include <snoot/outside_text.h>
#include <nlohmann/json.hpp>

namespace Level {

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

// Reading stops at the first member of the wrong kind: a half-read record would look like real progress.
struct ReadFailure {
    std::string message;
};

std::string Shown(const Json& v) {
    return snoot::JsonPrefix(v);
}

// Being noreturn, it lets ReadInt end on a call to it with no return value after.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw ReadFailure{where + ": " + what};
}

int32_t ReadInt(const Json& v, const std::string& where) {
    // This test has to come first: is_number_integer also accepts unsigned values, and
    // 18446744073709551615 taken as int64_t would become -1 and pass the range check below.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(v.get<uint64_t>());
        Fail(where, "number out of range: " + Shown(v));
    }
    if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            Fail(where, "number out of range: " + Shown(v));
        return static_cast<int32_t>(n);
    }
    // Numbers held as floating point land here too, so 5.0 or 1e3 is refused although its value is
    // whole.
    Fail(where, "expected a whole number, got " + Shown(v));
}

// Any whole number is kept as it is: an item state this game does not know (a newer game's) is shown as
// none of the four and written back unchanged.
ItemState ReadState(const Json& v, const std::string& where) {
    // The enum's underlying type is fixed as int32_t, so casting an unnamed value such as 7 is
    // well defined, and ToJson writes 7 again.
    return static_cast<ItemState>(ReadInt(v, where));
}

bool ReadBool(const Json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "expected true or false, got " + Shown(v));
    return v.get<bool>();
}

const Json& Object(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "expected an object, got " + Shown(v));
    return v;
}

// An absent member never reaches the reader, so the field keeps its struct default. A member that
// is present but null does reach it: a missing "Id" gives 0, while "Id": null fails the record.
template <class F>
void ForMember(const Json& object, const char* name, F&& read) {
    auto it = object.find(name);
    if (it != object.end()) read(*it);
}

DecorItem ReadDecor(const Json& v, const std::string& where) {
    DecorItem item;
    Object(v, where);
    ForMember(v, "ItemId", [&](const Json& m) { item.ItemId = ReadInt(m, where + ".ItemId"); });
    ForMember(v, "GroupId", [&](const Json& m) { item.GroupId = ReadInt(m, where + ".GroupId"); });
    ForMember(v, "State", [&](const Json& m) { item.State = ReadState(m, where + ".State"); });
    return item;
}

SkinItem ReadSkin(const Json& v, const std::string& where) {
    SkinItem item;
    Object(v, where);
    ForMember(v, "SkinName", [&](const Json& m) {
        // Null and an empty string stay distinct: null leaves no name, "" is a name that is
        // present, and ToJson writes each back as it came.
        if (m.is_null()) return item.SkinName.reset();
        if (!m.is_string()) Fail(where + ".SkinName", "expected a text or null, got " + Shown(m));
        item.SkinName = m.get<std::string>();
    });
    ForMember(v, "Id", [&](const Json& m) { item.Id = ReadInt(m, where + ".Id"); });
    ForMember(v, "State", [&](const Json& m) { item.State = ReadState(m, where + ".State"); });
    return item;
}

// Keeps the stored order and any repeated items. One bad item throws, which drops the whole record
// and not just that entry.
template <class T, class F>
std::vector<T> ReadList(const Json& v, const std::string& where, F&& readItem) {
    if (!v.is_array()) Fail(where, "expected a list, got " + Shown(v));
    std::vector<T> out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(readItem(v[i], where + "[" + std::to_string(i) + "]"));
    return out;
}

}  // namespace

std::string ToJson(const SaveData& data) {
    Ordered decor = Ordered::array();
    for (const DecorItem& d : data.DecorItemsState) {
        Ordered o = Ordered::object();
        o["ItemId"] = d.ItemId;
        o["GroupId"] = d.GroupId;
        o["State"] = static_cast<int32_t>(d.State);
        decor.push_back(std::move(o));
    }
    Ordered skins = Ordered::array();
    for (const SkinItem& s : data.SkinItems) {
        Ordered o = Ordered::object();
        o["SkinName"] = s.SkinName ? Ordered(*s.SkinName) : Ordered(nullptr);
        o["Id"] = s.Id;
        o["State"] = static_cast<int32_t>(s.State);
        skins.push_back(std::move(o));
    }
    // Plain json would sort the names and put AllLevelsComplete first; the ordered type keeps the
    // order of these assignments.
    Ordered record = Ordered::object();
    record["CoinsCount"] = data.CoinsCount;
    record["CurrentLevel"] = data.CurrentLevel;
    record["AllLevelsComplete"] = data.AllLevelsComplete;
    record["DecorItemsState"] = std::move(decor);
    record["SkinItems"] = std::move(skins);
    record["BonusSkinId"] = data.BonusSkinId;
    record["LevelsForSkinUnlock"] = data.LevelsForSkinUnlock;
    // A skin name is the player's data, not ours to mangle: bytes that are not UTF-8 are kept as U+FFFD
    // rather than making the whole save throw.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SaveData> SaveDataFromJson(const std::string& text, std::string* error) {
    Json root;
    std::string why;
    if (!snoot::ParseJsonText(text, root, why)) {
        if (error) *error = "not JSON: " + why;
        return std::nullopt;
    }
    try {
        // Local to the try block, so members filled before a failure are discarded with it.
        SaveData data;
        // Without this check a text such as [] or 5 would pass as a default record, since find on
        // a value that is no object matches nothing.
        Object(root, "record");
        ForMember(root, "CoinsCount", [&](const Json& m) { data.CoinsCount = ReadInt(m, "CoinsCount"); });
        ForMember(root, "CurrentLevel",
                  [&](const Json& m) { data.CurrentLevel = ReadInt(m, "CurrentLevel"); });
        ForMember(root, "AllLevelsComplete",
                  [&](const Json& m) { data.AllLevelsComplete = ReadBool(m, "AllLevelsComplete"); });
        ForMember(root, "DecorItemsState", [&](const Json& m) {
            data.DecorItemsState = ReadList<DecorItem>(m, "DecorItemsState", ReadDecor);
        });
        ForMember(root, "SkinItems",
                  [&](const Json& m) { data.SkinItems = ReadList<SkinItem>(m, "SkinItems", ReadSkin); });
        ForMember(root, "BonusSkinId", [&](const Json& m) { data.BonusSkinId = ReadInt(m, "BonusSkinId"); });
        ForMember(root, "LevelsForSkinUnlock",
                  [&](const Json& m) { data.LevelsForSkinUnlock = ReadInt(m, "LevelsForSkinUnlock"); });
        return data;
    } catch (const ReadFailure& f) {
        if (error) *error = f.message;
        return std::nullopt;
    }
}

}  // namespace Level
