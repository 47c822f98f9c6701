/*
 * Turns a player's save record into JSON text and back. Writing assembles nested objects with free
 * functions, in the order the keys are assigned, because it uses the ordered JSON type. Reading
 * parses the whole text, checks it key by key through one reader object into a copy of the record,
 * stops at the first fault and moves the copy over the record only when everything passed. The
 * limits below are tested on reading alone. Both halves must spell each key the same way: an
 * absent key is no fault, so a mismatch would go unreported.
 */
#include "game/tpkit/PlayerSaveRecord.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/object/Object.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/WeaponThrowable.h"

namespace Korvane {

namespace {

using SaveRecordOutJson = nlohmann::ordered_json;
using SaveRecordInJson = nlohmann::json;

// A slot is a few kilobytes; anything far bigger is not one of ours.
constexpr size_t kSaveRecordMaxChars = 1u << 20;
constexpr size_t kSaveRecordMaxNameChars = 256;
constexpr size_t kSaveRecordMaxListEntries = 64;
// One million fits a 32-bit int, so the narrowing cast in Int loses nothing.
constexpr int64_t kSaveRecordMaxCount = 1000000;  // health, rounds, quantities, ids
constexpr double kSaveRecordMaxCoordinate = 1.0e6;
// Weapon casts a number to the enum once it is within this bound, so a new enumerator needs a
// higher bound here or its slots are refused.
constexpr int kSaveRecordLastWeaponType = 3;  // shooter, melee, throwable, throwable item

SaveRecordOutJson SaveRecordVector(const engine::Vector3& v) { return SaveRecordOutJson{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }

SaveRecordOutJson SaveRecordReference(const engine::Object* o) {
  return SaveRecordOutJson{{"instanceID", o ? static_cast<int64_t>(o->GetInstanceID()) : 0}};
}

// Pictures are assets, not scene objects: they have no instance id to write.
SaveRecordOutJson SaveRecordNoReference() { return SaveRecordOutJson{{"instanceID", 0}}; }

// hasSetPositions is left out; the restore takes it from the scene's own entry.
SaveRecordOutJson SaveRecordWeapon(const WeaponClassification& w) {
  SaveRecordOutJson j;
  j["isAvailable"] = w.isAvailable;
  j["WeaponObject"] = SaveRecordReference(w.WeaponObject.Get());
  j["WeaponType"] = static_cast<int>(w.WeaponType);
  j["Ammo"] = w.Ammo;
  j["Capacity"] = w.Capacity;
  j["CurrentAmmo"] = w.CurrentAmmo;
  j["WeaponName"] = w.WeaponName;
  j["UIIcon"] = SaveRecordNoReference();
  j["Weapon_ID"] = w.Weapon_ID;
  j["WeaponPosition"] = SaveRecordVector(w.WeaponPosition);
  j["WeaponRotation"] = SaveRecordVector(w.WeaponRotation);
  j["WeaponScale"] = SaveRecordVector(w.WeaponScale);
  j["originalWeaponPosition"] = SaveRecordVector(w.originalWeaponPosition);
  j["originalWeaponRotation"] = SaveRecordVector(w.originalWeaponRotation);
  j["originalWeaponScale"] = SaveRecordVector(w.originalWeaponScale);
  return j;
}

SaveRecordOutJson SaveRecordThrowable(const Throwables& t) {
  SaveRecordOutJson j;
  j["ItemName"] = t.ItemName;
  j["Throwable"] = SaveRecordReference(t.Throwable.Get());
  j["_ThrowableItem"] = SaveRecordReference(t._ThrowableItem.Get());
  j["_ThrowForce"] = t._ThrowForce;
  j["_ItemQuantity"] = t._ItemQuantity;
  j["_ItemIcon"] = SaveRecordNoReference();
  j["AddToInventory"] = t.AddToInventory;
  return j;
}

// Reads one key of an object at a time; the first fault is kept with the key's path.
class SaveRecordReader {
 public:
  std::string reason;

  // Returns false so a check can end with it. Callers chain the checks and stop at the first
  // false, which is what keeps a later fault from overwriting this one.
  bool Fail(const std::string& where, const std::string& what) {
    reason = where + ": " + what;
    return false;
  }

  // An absent key returns true and leaves `out` alone, as in the other field readers here. A JSON
  // null is present, so it is refused as the wrong kind.
  bool Bool(const SaveRecordInJson& obj, const std::string& where, const char* key, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return Fail(Path(where, key), "expected a bool, got " + Kind(*it));
    out = it->get<bool>();
    return true;
  }

  // Both bounds are inclusive. `hi` must not be negative, since it is cast to unsigned, and both
  // must fit an int. A value such as 5.0 is refused because the parser stores it as floating
  // point. 18446744073709551615 is held as unsigned, compares above `hi` and fails before a cast
  // to signed could wrap it.
  bool Int(const SaveRecordInJson& obj, const std::string& where, const char* key, int64_t lo, int64_t hi, int& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string range = " in " + std::to_string(lo) + ".." + std::to_string(hi);
    if (!it->is_number_integer()) return Fail(Path(where, key), "expected an integer" + range + ", got " + Kind(*it));
    // Unsigned values beyond int64 fail the range test too.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(hi) && static_cast<int64_t>(it->get<uint64_t>()) >= lo
                          : it->get<int64_t>() >= lo && it->get<int64_t>() <= hi;
    if (!fits) return Fail(Path(where, key), "expected an integer" + range + ", got " + it->dump());
    out = static_cast<int>(it->get<int64_t>());
    return true;
  }

  // Integers pass too, so 3 and 3.0 read alike. The range is tested on the double, before the
  // narrowing to float.
  bool Float(const SaveRecordInJson& obj, const std::string& where, const char* key, double lo, double hi, float& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return Fail(Path(where, key), "expected a number, got " + Kind(*it));
    const double d = it->get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
      return Fail(Path(where, key), "expected a number in " + Num(lo) + ".." + Num(hi) + ", got " + it->dump());
    out = static_cast<float>(d);
    return true;
  }

  bool String(const SaveRecordInJson& obj, const std::string& where, const char* key, std::string& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_string()) return Fail(Path(where, key), "expected a string, got " + Kind(*it));
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > kSaveRecordMaxNameChars)
      return Fail(Path(where, key), "a string of " + std::to_string(s.size()) + " characters (at most " +
                                        std::to_string(kSaveRecordMaxNameChars) + ")");
    out = s;
    return true;
  }

  bool Vector(const SaveRecordInJson& obj, const std::string& where, const char* key, engine::Vector3& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string at = Path(where, key);
    if (!it->is_object()) return Fail(at, "expected an object {\"x\", \"y\", \"z\"}, got " + Kind(*it));
    // Starts from the current value, so {"x": 5} changes x and keeps y and z, and a fault in z
    // leaves `out` as it was.
    engine::Vector3 v = out;
    const double m = kSaveRecordMaxCoordinate;
    if (!Float(*it, at, "x", -m, m, v.x) || !Float(*it, at, "y", -m, m, v.y) || !Float(*it, at, "z", -m, m, v.z))
      return false;
    out = v;
    return true;
  }

  // The reference form is checked but its id is never looked up.
  bool Reference(const SaveRecordInJson& obj, const std::string& where, const char* key) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    // The order matters: operator[] on a const object requires the key to exist, so contains must
    // come first.
    if (!it->is_object() || it->size() != 1 || !it->contains("instanceID") || !(*it)["instanceID"].is_number_integer())
      return Fail(Path(where, key), "expected a reference {\"instanceID\": n}, got " + Shorten(it->dump()));
    return true;
  }

  // True with a null `out` means the key is absent, and the caller then keeps its list. Otherwise
  // `out` points into the parsed document and is valid while that lives unmodified.
  bool List(const SaveRecordInJson& obj, const char* key, const SaveRecordInJson*& out) {
    out = nullptr;
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array()) return Fail(key, "expected a list, got " + Kind(*it));
    if (it->size() > kSaveRecordMaxListEntries)
      return Fail(key, "a list of " + std::to_string(it->size()) + " entries (at most " +
                           std::to_string(kSaveRecordMaxListEntries) + ")");
    out = &*it;
    return true;
  }

  // Fields are filled as they pass, so a fault leaves `w` half written. That does not matter
  // because the caller hands in an entry of its working copy and drops the copy on failure.
  bool Weapon(const SaveRecordInJson& j, const std::string& at, WeaponClassification& w) {
    if (!j.is_object()) return Fail(at, "expected an object, got " + Kind(j));
    int type = static_cast<int>(w.WeaponType);
    const int64_t n = kSaveRecordMaxCount;
    if (!Bool(j, at, "isAvailable", w.isAvailable) || !Reference(j, at, "WeaponObject") ||
        !Int(j, at, "WeaponType", 0, kSaveRecordLastWeaponType, type) || !Int(j, at, "Ammo", 0, n, w.Ammo) ||
        !Int(j, at, "Capacity", 0, n, w.Capacity) || !Int(j, at, "CurrentAmmo", 0, n, w.CurrentAmmo) ||
        !String(j, at, "WeaponName", w.WeaponName) || !Reference(j, at, "UIIcon") ||
        !Int(j, at, "Weapon_ID", 0, n, w.Weapon_ID) || !Vector(j, at, "WeaponPosition", w.WeaponPosition) ||
        !Vector(j, at, "WeaponRotation", w.WeaponRotation) || !Vector(j, at, "WeaponScale", w.WeaponScale) ||
        !Vector(j, at, "originalWeaponPosition", w.originalWeaponPosition) ||
        !Vector(j, at, "originalWeaponRotation", w.originalWeaponRotation) ||
        !Vector(j, at, "originalWeaponScale", w.originalWeaponScale))
      return false;
    w.WeaponType = static_cast<Korvane::WeaponType>(type);
    return true;
  }

  bool Throwable(const SaveRecordInJson& j, const std::string& at, Throwables& t) {
    if (!j.is_object()) return Fail(at, "expected an object, got " + Kind(j));
    return String(j, at, "ItemName", t.ItemName) && Reference(j, at, "Throwable") &&
           Reference(j, at, "_ThrowableItem") && Float(j, at, "_ThrowForce", 0.0, kSaveRecordMaxCoordinate, t._ThrowForce) &&
           Int(j, at, "_ItemQuantity", 0, kSaveRecordMaxCount, t._ItemQuantity) && Reference(j, at, "_ItemIcon") &&
           Bool(j, at, "AddToInventory", t.AddToInventory);
  }

 private:
  // Gives "SlotKey" at the top level, where `where` is empty, and "PlayerWeapons[2].Ammo" inside
  // an entry.
  static std::string Path(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }
  static std::string Kind(const SaveRecordInJson& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    return j.type_name();
  }
  // std::to_string writes six decimals: 1000000.000000 loses its zeros up to the point, then the
  // point, giving 1000000. The point stops the loop before the zeros of the whole part.
  static std::string Num(double d) {
    std::string s = std::to_string(d);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  static std::string Shorten(std::string s) { return s.size() > 60 ? s.substr(0, 60) + "..." : s; }
};

}  // namespace

std::string PlayerSaveRecord::ToJson() const {
  SaveRecordOutJson j;
  j["SlotKey"] = SlotKey;
  j["PlayerCurrentHealth"] = PlayerCurrentHealth;
  j["PlayerPosition"] = SaveRecordVector(PlayerPosition);
  // Set to an array first, so an empty list is written as [] and empties the list on reading; left
  // to push_back, the key would be missing and the old entries would stay.
  j["PlayerWeapons"] = SaveRecordOutJson::array();
  for (const WeaponClassification& w : PlayerWeapons) j["PlayerWeapons"].push_back(SaveRecordWeapon(w));
  j["PlayerThrowables"] = SaveRecordOutJson::array();
  for (const Throwables& t : PlayerThrowables) j["PlayerThrowables"].push_back(SaveRecordThrowable(t));
  return j.dump();
}

bool PlayerSaveRecord::FromJsonOverwrite(const std::string& text, std::string& reason) {
  if (text.size() > kSaveRecordMaxChars) {
    reason = "the text has " + std::to_string(text.size()) + " characters (at most " +
             std::to_string(kSaveRecordMaxChars) + ")";
    return false;
  }
  // With the last argument false, malformed text yields a discarded value instead of an exception.
  const SaveRecordInJson doc = SaveRecordInJson::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    reason = "not JSON";
    return false;
  }
  if (!doc.is_object()) {
    reason = std::string("expected an object, got ") + doc.type_name();
    return false;
  }
  SaveRecordReader r;
  PlayerSaveRecord next = *this;
  const SaveRecordInJson* weapons = nullptr;
  const SaveRecordInJson* throwables = nullptr;
  // Health starts at 1, unlike the other counts, so a text with health 0 is refused whole.
  bool ok = r.String(doc, "", "SlotKey", next.SlotKey) &&
            r.Int(doc, "", "PlayerCurrentHealth", 1, kSaveRecordMaxCount, next.PlayerCurrentHealth) &&
            r.Vector(doc, "", "PlayerPosition", next.PlayerPosition) && r.List(doc, "PlayerWeapons", weapons) &&
            r.List(doc, "PlayerThrowables", throwables);
  // Entries start from defaults, not from the old list: a stored list of two replaces a list of
  // five, and a key absent from an entry gives the type's default. Sizing first also gives each
  // entry a place to be read into.
  if (ok && weapons) {
    next.PlayerWeapons.assign(weapons->size(), WeaponClassification{});
    for (size_t i = 0; ok && i < weapons->size(); ++i)
      ok = r.Weapon((*weapons)[i], "PlayerWeapons[" + std::to_string(i) + "]", next.PlayerWeapons[i]);
  }
  if (ok && throwables) {
    next.PlayerThrowables.assign(throwables->size(), Throwables{});
    for (size_t i = 0; ok && i < throwables->size(); ++i)
      ok = r.Throwable((*throwables)[i], "PlayerThrowables[" + std::to_string(i) + "]", next.PlayerThrowables[i]);
  }
  if (!ok) {
    reason = r.reason;
    return false;
  }
  *this = std::move(next);
  return true;
}

}  // namespace Korvane
