/*
 * Fills the more-apps list in stages. Start adds the scene's rows, then either hands a cached
 * descriptor to updateUI, which starts checkForUpdates after drawing it, or goes straight to
 * checkForUpdates. A download passes through updateMoreAppsPage, which compares versions, writes
 * the cache, replaces _currentDesc and calls updateUI again. The static _updatesChecked keeps that
 * second updateUI from starting another check.
 */
#include "game/crosspromo/MoreAppsHandler.h"

#include "engine/io/AppData.h"
#include "engine/net/HttpClient.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/ItemLoader.h"
#include "game/crosspromo/MoreAppsScrollController.h"
#include "game/crosspromo/PromoSafety.h"
#include "game/crosspromo/Utils.h"

ENGINE_REGISTER(MoreAppsHandler) {
  using H = MoreAppsHandler;
  t.Field("logOn", &H::logOn).Field("_moreAppsBtn", &H::_moreAppsBtn).Field("configFileUrl", &H::configFileUrl);
}

using engine::Log;
using Pellam::MoreAppsPage::ItemLoader;
using Pellam::MoreAppsPage::MoreAppsScrollController;
using Pellam::MoreAppsPage::Utils;

bool MoreAppsHandler::_updatesChecked = false;

namespace {
const char* const kMoreAppsParseError = "MoreAppsPage: Json parse error";

std::optional<PromoAppsDescriptor> ParseMoreApps(const std::string& text) {
  auto d = PromoDescriptor::Parse(text, "MoreAppsPage", kMoreAppsParseError);
  if (!d) return std::nullopt;
  return PromoAppsDescriptor::From(*d);
}
}  // namespace

MoreAppsScrollController* MoreAppsHandler::List() const { return gameObject()->GetComponent<MoreAppsScrollController>(); }

void MoreAppsHandler::Start() {
  // Hidden first, since LoadStaticItems shows the button again once the scene gives a row; in the
  // opposite order those rows would be listed with no button.
  if (engine::Button* b = _moreAppsBtn.Get()) b->gameObject()->SetActive(false);
  LoadStaticItems();
  CrossPromoSettings::LoadOnce();
  if (configFileUrl.empty()) configFileUrl = CrossPromoSettings::configFileUrl;
  // A refused address stops only the download; a cached list is still shown.
  if (configFileUrl.rfind("https://", 0) != 0) {
    Log::Error("MoreAppsPage: configFileUrl must be https");
    urlAllowed_ = false;
  }
  if (Utils::ConfigFileExists()) {
    std::string text;
    const engine::FileResult read = engine::AppData::ReadText(Utils::MORE_APPS_FILENAME, text, PromoDescriptor::kMaxBytes + 1);
    if (read) _currentDesc = ParseMoreApps(text);
    else Log::Error("MoreAppsPage: " + read.error);
    // True for a failed read as well as a failed parse; updateUI uses it to tell a broken cache
    // from having no descriptor at all.
    cacheUnreadable_ = !_currentDesc;
    StartCoroutine(updateUI(false));
  } else {
    StartCoroutine(checkForUpdates());
  }
  if (logOn) Log::Info("MoreAppsPage: data path: " + Utils::GetSettingsFilePath());
}

void MoreAppsHandler::LoadStaticItems() {
  ItemLoader* loader = gameObject()->GetComponent<ItemLoader>();
  MoreAppsScrollController* list = List();
  if (!loader || !list) return;
  for (size_t i = 0; i < loader->AndroidApps.size(); ++i) {
    const auto& e = loader->AndroidApps[i];
    if (!PromoSafety::IsStoreId(e.AppId)) {
      Log::Error("MoreAppsPage: static app " + std::to_string(i) + " has no valid store identifier; its row is left out");
      continue;
    }
    // Copied into the callback because the loader, and its strings with it, is destroyed about 0.1
    // s later while the row stays.
    const std::string id = e.AppId;
    // With no app ID, AddItem skips its comparison with the running package and logs a static row.
    list->AddItem({e.AppIcon, e.AppName, std::nullopt, [id] { PromoSafety::OpenStore(id); }});
  }
  ShowButtonIfListed();
  Invoke(&MoreAppsHandler::RemoveStaticList, 0.1f);
}

void MoreAppsHandler::RemoveStaticList() {
  // Looked up afresh rather than kept from LoadStaticItems, so a loader already gone by now is
  // simply skipped.
  if (ItemLoader* loader = gameObject()->GetComponent<ItemLoader>()) engine::ObjectOps::Destroy(loader);
}

void MoreAppsHandler::ShowButtonIfListed() {
  MoreAppsScrollController* list = List();
  if (list && list->ItemCount() >= 1)
    if (engine::Button* b = _moreAppsBtn.Get()) b->gameObject()->SetActive(true);
}

engine::Routine MoreAppsHandler::checkForUpdates() {
  // Set before the first wait and before the early exits, so updateUI does not start a second
  // check while this one runs or after it was refused.
  _updatesChecked = true;
  if (!urlAllowed_) co_return;
  const std::string pins = CrossPromoSettings::PinnedKeys();
  if (pins.empty()) {
    // Fails closed: never a descriptor from a server whose key nobody pinned.
    Log::Error("MoreAppsPage: no public-key pins in the settings; the descriptor is not requested");
    co_return;
  }
  auto req = engine::HttpClient::Get(configFileUrl, PromoSafety::DescriptorOptions(pins));
  co_await req->Wait();
  if (!req->ok()) {
    Log::Error("MoreAppsPage: WWW error: " + req->error());
    co_return;
  }
  if (logOn) Log::Info("MoreAppsPage: Descriptor downloaded");
  co_await updateMoreAppsPage(req->text());
}

void MoreAppsHandler::ForgetUnreadableCache() {
  // A cache that does not parse would otherwise hold every later run at the scene's list.
  engine::AppData::Delete(Utils::MORE_APPS_FILENAME);
  // Without a parsed descriptor the number of icons is unknown, so every possible slot is cleared.
  for (int i = 0; i < static_cast<int>(PromoDescriptor::kMaxApps); ++i) Utils::Cache().DeleteIcon(i);
  Log::Warning("MoreAppsPage: deleted the unreadable cached descriptor and its icons; downloading it again");
  cacheUnreadable_ = false;
}

engine::Routine MoreAppsHandler::updateMoreAppsPage(std::string text) {
  auto desc = ParseMoreApps(text);
  if (!desc) {
    Log::Error("MoreAppsPage: Error parsing downloaded descriptor file");
    co_return;
  }
  bool forceReplace = false;
  if (Utils::ConfigFileExists() && _currentDesc) {
    Log::Info("NewN  " + std::to_string(desc->Version));
    Log::Info("OldN " + std::to_string(_currentDesc->Version));
    // An equal version counts as not new: cached 5 and downloaded 5 stops here, downloaded 6 goes
    // on.
    if (_currentDesc->Version >= desc->Version) {
      if (logOn) Log::Info("MoreAppsPage: Downloaded version is not new.");
      co_return;
    }
    // Removes icons at positions the new list no longer has: going from 8 apps to 5 deletes 5, 6
    // and 7.
    for (int i = desc->AppsCount; i < _currentDesc->AppsCount; ++i) Utils::Cache().DeleteIcon(i);
    forceReplace = true;
  } else {
    if (logOn) Log::Info("MoreAppsPage: First time file load");
  }
  // Atomic: a failed write leaves the last accepted descriptor whole; this run still shows the new one.
  const engine::FileResult written = engine::AppData::WriteText(Utils::MORE_APPS_FILENAME, text);
  if (!written) Log::Error("MoreAppsPage: the descriptor is not cached (" + written.error + ")");
  // Replaced only now, since the version test and the icon removal above still need the old
  // descriptor.
  _currentDesc = std::move(desc);
  co_await updateUI(forceReplace);
}

engine::Routine MoreAppsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Log::Error("MoreAppsPage: desciptor is NULL");
    if (!cacheUnreadable_) co_return;
    ForgetUnreadableCache();
    if (!_updatesChecked) StartCoroutine(checkForUpdates());
    co_return;
  }
  const MoreAppsDescriptor desc = *_currentDesc;  // a newer one may arrive while icons download
  if (desc.AppsCount == 0 && !emptyLogged_) {
    Log::Info("MoreAppsPage: the descriptor lists no apps; the list stays as it is");
    emptyLogged_ = true;
  }
  // The old rows stay until the first icon is ready, so a pass without any icon keeps the earlier
  // list. If icon 0 fails and icon 1 loads, the list is cleared at i = 1.
  bool cleared = false;
  for (int i = 0; i < desc.AppsCount; ++i) {
    std::shared_ptr<engine::Sprite> sprite = Utils::GetSprite(i);
    if (!sprite) {
      RoutineWithData download(*this, downloadImage(i));
      co_await download.routine;
      if (download.ResultIsTrue()) sprite = Utils::GetSprite(i);
      if (!sprite) {
        Log::Error("MoreAppsPage: Failded to load image");
        continue;
      }
    }
    // Looked up again on each pass, since the list may be gone after the wait above.
    MoreAppsScrollController* list = List();
    if (!list) co_return;
    if (!cleared) {
      list->ClearList();
      cleared = true;
    }
    const AppItem& item = desc.Items[static_cast<size_t>(i)];
    const std::string id = item.Id;
    list->AddItem({sprite, item.AppTitle, item.Id, [id] { PromoSafety::OpenStore(id); }});
  }
  ShowButtonIfListed();
  if (!forceReplace && !_updatesChecked) StartCoroutine(checkForUpdates());
}

engine::Routine MoreAppsHandler::downloadImage(int position) {
  // updateUI walks its own copy, while _currentDesc may have been replaced by a shorter list, so
  // the position is checked again. The result goes out through co_yield, and updateUI reads it
  // with ResultIsTrue.
  if (!_currentDesc || position < 0 || position >= _currentDesc->AppsCount) {
    co_yield false;
    co_return;
  }
  const std::string url = _currentDesc->Items[static_cast<size_t>(position)].IconUrl;
  Log::Info(url);
  if (!PromoSafety::IsIconUrlAllowed(url)) {
    Log::Warning("MoreAppsPage: rejected icon URL at position " + std::to_string(position));
    co_yield false;
    co_return;
  }
  auto req = engine::HttpClient::Get(url, PromoSafety::IconOptions());
  co_await req->Wait();
  co_yield PromoSafety::StoreIcon(*req, position, Utils::GetImagePath(position), false);
}
