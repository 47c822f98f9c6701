/*
 * Maps key codes to names and text back to key codes, with one name table serving lookup, parsing
 * and the reflected enum list. Parsing lowers the text and tries the table first, then computed
 * forms such as "1", "mouse 0" and "[5]", then the alias table. The computed forms add an offset
 * to a first code, so they rely on consecutive values in the enum.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
struct KeyName {
  KeyCode key;
  const char* name;
};

// Builds an entry from one word, so a name can't drift from its enumerator: K(Tab) becomes
// {KeyCode::Tab, "Tab"}.
#define K(x) {KeyCode::x, #x}
// A new enumerator needs an entry here to have a name. None is left out on purpose of the loops,
// and each user of the table handles it separately.
const KeyName kNames[] = {
    K(Backspace), K(Tab), K(Clear), K(Return), K(Pause), K(Escape), K(Space), K(Exclaim), K(DoubleQuote), K(Hash),
    K(Dollar), K(Ampersand), K(Quote), K(LeftParen), K(RightParen), K(Asterisk), K(Plus), K(Comma), K(Minus),
    K(Period), K(Slash), K(Alpha0), K(Alpha1), K(Alpha2), K(Alpha3), K(Alpha4), K(Alpha5), K(Alpha6), K(Alpha7),
    K(Alpha8), K(Alpha9), K(Colon), K(Semicolon), K(Less), K(Equals), K(Greater), K(Question), K(At),
    K(LeftBracket), K(Backslash), K(RightBracket), K(Caret), K(Underscore), K(BackQuote), K(A), K(B), K(C), K(D),
    K(E), K(F), K(G), K(H), K(I), K(J), K(K), K(L), K(M), K(N), K(O), K(P), K(Q), K(R), K(S), K(T), K(U), K(V),
    K(W), K(X), K(Y), K(Z), K(Delete), K(Keypad0), K(Keypad1), K(Keypad2), K(Keypad3), K(Keypad4), K(Keypad5),
    K(Keypad6), K(Keypad7), K(Keypad8), K(Keypad9), K(KeypadPeriod), K(KeypadDivide), K(KeypadMultiply),
    K(KeypadMinus), K(KeypadPlus), K(KeypadEnter), K(KeypadEquals), K(UpArrow), K(DownArrow), K(RightArrow),
    K(LeftArrow), K(Insert), K(Home), K(End), K(PageUp), K(PageDown), K(F1), K(F2), K(F3), K(F4), K(F5), K(F6),
    K(F7), K(F8), K(F9), K(F10), K(F11), K(F12), K(F13), K(F14), K(F15), K(Numlock), K(CapsLock), K(ScrollLock),
    K(RightShift), K(LeftShift), K(RightControl), K(LeftControl), K(RightAlt), K(LeftAlt), K(RightCommand),
    K(LeftCommand), K(Mouse0), K(Mouse1), K(Mouse2), K(Mouse3), K(Mouse4), K(Mouse5), K(Mouse6),
};
#undef K

// Short forms of the classic input-settings names.
const std::pair<const char*, KeyCode> kAliases[] = {
    {"left shift", KeyCode::LeftShift},    {"right shift", KeyCode::RightShift}, {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl}, {"left alt", KeyCode::LeftAlt},       {"right alt", KeyCode::RightAlt},
    {"up", KeyCode::UpArrow},              {"down", KeyCode::DownArrow},         {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},        {"enter", KeyCode::Return},           {"esc", KeyCode::Escape},
    {"[+]", KeyCode::KeypadPlus},          {"[-]", KeyCode::KeypadMinus},        {"[*]", KeyCode::KeypadMultiply},
    {"[/]", KeyCode::KeypadDivide},        {"[.]", KeyCode::KeypadPeriod},       {"enter", KeyCode::KeypadEnter},
    {"page up", KeyCode::PageUp},          {"page down", KeyCode::PageDown},     {"caps lock", KeyCode::CapsLock},
    {"-", KeyCode::Minus},                 {"=", KeyCode::Equals},               {",", KeyCode::Comma},
    {".", KeyCode::Period},                {"/", KeyCode::Slash},                {";", KeyCode::Semicolon},
    {"'", KeyCode::Quote},                 {"[", KeyCode::LeftBracket},          {"]", KeyCode::RightBracket},
    {"`", KeyCode::BackQuote},             {"\\", KeyCode::Backslash},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// The pointer refers to a string literal, so callers never free it and it stays valid.
const char* KeyCodeName(KeyCode key) {
  for (const auto& n : kNames)
    if (n.key == key) return n.name;
  return key == KeyCode::None ? "None" : "";
}

// On failure key keeps its former value, so a caller can preset a default.
bool ParseKeyCode(const std::string& text, KeyCode& key) {
  const std::string t = Lower(text);
  if (t.empty()) return false;
  if (t == "none") {
    key = KeyCode::None;
    return true;
  }
  for (const auto& n : kNames)
    if (Lower(n.name) == t) {
      key = n.key;
      return true;
    }
  if (t.size() == 1 && std::isalpha(static_cast<unsigned char>(t[0]))) {
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (t[0] - 'a'));
    return true;
  }
  // Digit keys are named "Alpha0" and so on in the table, so a bare "1" gets here: 48 + 1 = 49,
  // Alpha1.
  if (t.size() == 1 && std::isdigit(static_cast<unsigned char>(t[0]))) {
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (t[0] - '0'));
    return true;
  }
  // The limit of 6 keeps the result within the enum: "mouse 6" gives 323 + 6 = 329, the last code.
  if (t.size() == 7 && t.rfind("mouse ", 0) == 0 && t[6] >= '0' && t[6] <= '6') {
    key = MouseButtonKey(t[6] - '0');
    return true;
  }
  // Keypad digits are written in brackets: "[5]" gives 256 + 5 = 261, Keypad5.
  if (t.size() == 3 && t[0] == '[' && t[2] == ']' && std::isdigit(static_cast<unsigned char>(t[1]))) {
    key = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (t[1] - '0'));
    return true;
  }
  // Compared with the lowered text, so aliases must be written in lower case or they never match.
  for (const auto& [alias, k] : kAliases)
    if (t == alias) {
      key = k;
      return true;
    }
  // At most two digits: std::stoi throws past int ("F66666666666666" in an axes file or a script).
  if (t.size() >= 2 && t.size() <= 3 && t[0] == 'f' && std::all_of(t.begin() + 1, t.end(), ::isdigit)) {
    // "f7" already matched in the name table, so this serves padded forms: "f07" gives 282 + 7 - 1
    // = 288, F7. Numbers outside 1 to 15, such as "f16", fall through to false.
    int n = std::stoi(t.substr(1));
    if (n >= 1 && n <= 15) {
      key = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
      return true;
    }
  }
  return false;
}

}  // namespace engine

const std::vector<std::pair<const char*, int>>& engine::EnumNames<engine::KeyCode>::Get() {
  // Built once on first use, and later calls return the same list. None is put in front by hand
  // because kNames lacks it.
  static const std::vector<std::pair<const char*, int>> names = [] {
    std::vector<std::pair<const char*, int>> v{{"None", 0}};
    for (const auto& n : engine::kNames) v.emplace_back(n.name, static_cast<int>(n.key));
    return v;
  }();
  return names;
}
