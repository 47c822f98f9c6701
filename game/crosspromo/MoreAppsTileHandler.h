#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "game/crosspromo/ItemElement.h"
#include "game/crosspromo/PromoCache.h"
#include "game/crosspromo/PromoPinValidator.h"
#include "game/crosspromo/PromoRecords.h"
#include "game/crosspromo/PromoTileList.h"

// What the native-ad and rectangle tile handlers share: each start shows the scene's own rows,
// reads the cached descriptor and downloads the descriptor anew; every tile change shows one
// random app whose icon is cached and may cache one more icon. The variants differ only in
// their cache files and a few log lines.
class MoreAppsTileHandler : public engine::Behaviour {
  ENGINE_COMPONENT(MoreAppsTileHandler, engine::Behaviour)

 public:
  using ForceAcceptAll = PromoPinValidator;

  bool logOn = false;
  // Empty: the deployment's (settings/crosspromo.json).
  std::string configFileUrl;
  std::optional<PromoAppsDescriptor> _currentDesc;
  // One entry per position of every list taken this run: -1 until its icon is on disk.
  std::vector<int> CPDownloaded;
  // The positions whose icon is on disk, in the order they became known (may repeat).
  std::vector<int> CPDownloadedCopy;
  // The validator of the last descriptor request (disposed once it ends).
  std::shared_ptr<ForceAcceptAll> cert;

  void Start() override;
  // One tile change: a tile for a random cached app into `list`, and maybe one more icon.
  // forceReplace is not used.
  engine::Routine updateUI(bool forceReplace, engine::Ref<PromoTileList> list);

 protected:
  virtual const PromoCache& Cache() const = 0;
  virtual const char* ParseErrorLine() const = 0;
  virtual bool LogsLoopIndex() const = 0;
  virtual bool LogsImagePath() const = 0;
  // The scene's own rows, into the list view on this object.
  virtual void LoadStaticItems() = 0;
  // Adds the valid rows to the list view on this object and removes `loader` 0.1 s later.
  void AddStaticRows(const std::vector<Pellam::MoreAppsPage::ItemElement>& apps, engine::Component* loader);

 private:
  engine::Routine checkForUpdates();
  engine::Routine updateMoreAppsPage(std::string text);
  engine::Routine downloadImage(int position);
  std::optional<PromoAppsDescriptor> ParseDescriptor(const std::string& text) const;
  void TakeDescriptor(PromoAppsDescriptor desc);
  void MarkDownloaded(int position);
  void ForgetPosition(int position);
  bool HasApps();
  std::shared_ptr<engine::Sprite> SpriteOf(int position) const;
  bool emptyLogged_ = false;
};
