/*
 * Keeps a tile list supplied from two sources: rows authored in the scene, and a descriptor whose
 * icons are cached on disk by list position. Start adds the scene's rows, takes over the cached
 * descriptor if it still parses and, for an https address, starts checkForUpdates, which fetches a
 * new one for updateMoreAppsPage. An accepted descriptor passes through ParseDescriptor and then
 * TakeDescriptor, so _currentDesc and the lists of downloaded positions change together. updateUI
 * picks its tile from CPDownloadedCopy, and both it and updateMoreAppsPage fetch icons through
 * downloadImage.
 */
#include "game/crosspromo/MoreAppsTileHandler.h"

#include "engine/io/AppData.h"
#include "engine/net/HttpClient.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/PromoSafety.h"

ENGINE_REGISTER(MoreAppsTileHandler) {
  using H = MoreAppsTileHandler;
  t.Field("logOn", &H::logOn).Field("configFileUrl", &H::configFileUrl).Field("CPDownloadedCopy", &H::CPDownloadedCopy);
}

using engine::Log;

std::optional<PromoAppsDescriptor> MoreAppsTileHandler::ParseDescriptor(const std::string& text) const {
  auto d = PromoDescriptor::Parse(text, "MoreAppsPage", ParseErrorLine());
  if (!d) return std::nullopt;
  return PromoAppsDescriptor::From(*d);
}

void MoreAppsTileHandler::AddStaticRows(const std::vector<Pellam::MoreAppsPage::ItemElement>& apps,
                                        engine::Component* loader) {
  PromoTileList* list = gameObject()->GetComponent<PromoTileList>();
  // A missing list skips the rows but does not return, so the loader is still removed.
  if (list) {
    for (size_t i = 0; i < apps.size(); ++i) {
      // OpenStore applies the same test on a click, so a row that got past here with a bad
      // identifier would have a dead button.
      if (!PromoSafety::IsStoreId(apps[i].AppId)) {
        Log::Error("MoreAppsPage: static app " + std::to_string(i) + " has no valid store identifier; its row is left out");
        continue;
      }
      // The click handler captures its own copy of the identifier because it runs long after apps
      // may be gone.
      const std::string id = apps[i].AppId;
      list->AddItem({apps[i].AppIcon, apps[i].AppName, std::nullopt, [id] { PromoSafety::OpenStore(id); }});
    }
  }
  if (loader) engine::ObjectOps::Destroy(loader, 0.1f);
}

// Going from 5 apps to 3 drops positions 3 and 4 from CPDownloadedCopy and keeps 0 to 2, whose
// icon files are reused under the new list.
void MoreAppsTileHandler::TakeDescriptor(PromoAppsDescriptor desc) {
  // Positions past the new list would index past its items.
  std::erase_if(CPDownloadedCopy, [&](int p) { return p >= desc.AppsCount; });
  CPDownloaded.insert(CPDownloaded.end(), static_cast<size_t>(desc.AppsCount), -1);
  _currentDesc = std::move(desc);
  // Each new descriptor may report once that it is empty.
  emptyLogged_ = false;
}

void MoreAppsTileHandler::MarkDownloaded(int position) {
  if (position >= 0 && position < static_cast<int>(CPDownloaded.size())) CPDownloaded[static_cast<size_t>(position)] = position;
  CPDownloadedCopy.push_back(position);
}

// Removes every repeat of the position, so updateUI cannot pick it again until a later download
// marks it.
void MoreAppsTileHandler::ForgetPosition(int position) {
  std::erase(CPDownloadedCopy, position);
  if (position >= 0 && position < static_cast<int>(CPDownloaded.size())) CPDownloaded[static_cast<size_t>(position)] = -1;
}

// False both without a descriptor and with an empty one; only the empty one is logged, and once,
// since updateUI asks at every tile change.
bool MoreAppsTileHandler::HasApps() {
  if (_currentDesc && _currentDesc->AppsCount > 0) return true;
  if (_currentDesc && !emptyLogged_) {
    Log::Info("MoreAppsPage: the descriptor lists no apps; no tile is shown and no icon downloaded");
    emptyLogged_ = true;
  }
  return false;
}

void MoreAppsTileHandler::Start() {
  LoadStaticItems();
  CrossPromoSettings::LoadOnce();
  // An address set on the component wins over the settings, which must be loaded before this line
  // reads them.
  if (configFileUrl.empty()) configFileUrl = CrossPromoSettings::configFileUrl;
  if (Cache().DescriptorExists()) {
    std::string text;
    // The limit is 65537 bytes, one more than Parse accepts, so an overlong file is refused for
    // its length and not cut to one that fits.
    const engine::FileResult read = engine::AppData::ReadText(Cache().descriptorFile(), text, PromoDescriptor::kMaxBytes + 1);
    std::optional<PromoAppsDescriptor> desc;
    if (read) desc = ParseDescriptor(text);
    if (desc) {
      // Must come before the marking loop, which needs the new AppsCount and the entries added to
      // CPDownloaded.
      TakeDescriptor(std::move(*desc));
      for (int i = 0; i < _currentDesc->AppsCount; ++i)
        if (Cache().IconExists(i)) MarkDownloaded(i);
    } else {
      // Left as it is, a bad cache would be read and refused at every start.
      engine::AppData::Delete(Cache().descriptorFile());
      Log::Warning("MoreAppsPage: deleted the unreadable cached descriptor " + std::string(Cache().descriptorFile()));
    }
  }
  if (configFileUrl.rfind("https://", 0) != 0) Log::Error("MoreAppsPage: configFileUrl must be https");
  else StartCoroutine(checkForUpdates());
  if (logOn) Log::Info("MoreAppsPage: data path: " + Cache().DescriptorPath());
}

engine::Routine MoreAppsTileHandler::checkForUpdates() {
  Log::Info("URL =    " + configFileUrl);
  cert = std::make_shared<ForceAcceptAll>();
  // Taken before Dispose, because a disposed validator gives no options. Having none ends the
  // routine here, before any request exists.
  const std::optional<engine::HttpOptions> options = cert->Options();
  if (!options) {
    cert->Dispose();
    Log::Error("MoreAppsPageRectangle: WWW error: no public-key pins in the settings; the descriptor is not requested");
    co_return;
  }
  auto req = engine::HttpClient::Get(configFileUrl, *options);
  co_await req->Wait();
  cert->Dispose();
  if (!req->ok()) {
    Log::Error("MoreAppsPageRectangle: WWW error: " + req->error());
    co_return;
  }
  if (logOn) Log::Info("MoreAppsPageRectangle: Descriptor downloaded");
  if (req->bytes().empty()) {
    Log::Error("WWW is Null");
    co_return;
  }
  Log::Info("Updating More Apps Page");
  co_await updateMoreAppsPage(req->text());
}

// The text is taken by value so that the coroutine owns it across its suspensions.
engine::Routine MoreAppsTileHandler::updateMoreAppsPage(std::string text) {
  auto desc = ParseDescriptor(text);
  if (!desc) {
    Log::Error("MoreAppsPage: Error parsing downloaded descriptor file");
    co_return;
  }
  // Written only after parsing succeeded, so a refused download leaves the previous cache in
  // place. A failed write is just logged: the new list still serves this run.
  const engine::FileResult written = engine::AppData::WriteText(Cache().descriptorFile(), text);
  if (!written) Log::Error("MoreAppsPage: the descriptor is not cached (" + written.error + ")");
  TakeDescriptor(std::move(*desc));
  if (!HasApps()) co_return;
  const int count = _currentDesc->AppsCount;
  for (int i = 0; i < count; ++i) {
    if (LogsLoopIndex()) Log::Info(std::to_string(i));
    // Draws with repetition, so one pass need not reach every icon. With 3 apps the draws 0, 2, 0
    // fetch at most two icons and leave position 1 to a later updateUI.
    const int r = engine::Random::RangeInt(0, count);
    if (Cache().IconExists(r)) continue;
    Log::Info("Downloading");
    PromoRoutineWithData download(*this, downloadImage(r));
    co_await download.routine;
    // True only if the last value downloadImage yielded was true, which means the icon file has
    // been written.
    if (download.ResultIsTrue()) {
      Log::Info("Download Success");
      MarkDownloaded(r);
    }
  }
}

// Null when the icon file is missing or unusable; LoadIcon has then deleted an unusable one, and
// updateUI forgets the position.
std::shared_ptr<engine::Sprite> MoreAppsTileHandler::SpriteOf(int position) const {
  if (LogsImagePath()) Log::Info("Image Path   " + Cache().IconPath(position));
  return PromoCache::SpriteFromTexture(Cache().LoadIcon(Cache().IconName(position)));
}

engine::Routine MoreAppsTileHandler::updateUI(bool /*forceReplace*/, engine::Ref<PromoTileList> list) {
  if (!_currentDesc || !HasApps()) co_return;
  const PromoAppsDescriptor desc = *_currentDesc;
  if (!CPDownloadedCopy.empty()) {
    // Picks an index into the list of cached positions, not a position itself: with {4, 0, 2},
    // index 1 shows app 0. A repeated position is picked more often.
    const int pick = CPDownloadedCopy[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(CPDownloadedCopy.size())))];
    if (std::shared_ptr<engine::Sprite> sprite = SpriteOf(pick)) {
      const PromoAppItem& item = desc.Items[static_cast<size_t>(pick)];
      const std::string id = item.Id;
      if (PromoTileList* l = list.Get()) l->AddItem({sprite, item.AppTitle, item.Id, [id] { PromoSafety::OpenStore(id); }});
    } else {
      ForgetPosition(pick);  // its file was unusable and is gone: no tile this change
    }
  }
  // A second draw, independent of the tile shown, over the whole list. With 10 apps and 4 icons
  // cached, 4 draws in 10 end here without a download.
  const int r = engine::Random::RangeInt(0, desc.AppsCount);
  if (Cache().IconExists(r)) co_return;
  Log::Info("Downloading");
  PromoRoutineWithData download(*this, downloadImage(r));
  co_await download.routine;
  if (download.ResultIsTrue()) {
    Log::Info("Download Success");
    MarkDownloaded(r);
    co_return;
  }
  // Reached only after a failed download; the routine then lasts one frame longer.
  co_await engine::NextFrame{};
}

engine::Routine MoreAppsTileHandler::downloadImage(int position) {
  // Tested before Items is indexed. Every way out yields a bool, since that is what ResultIsTrue
  // looks for.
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
  // Default verification and the host allow-list; never the descriptor's disposed validator.
  auto req = engine::HttpClient::Get(url, PromoSafety::IconOptions());
  co_await req->Wait();
  co_yield PromoSafety::StoreIcon(*req, position, Cache().IconName(position), true);
}
