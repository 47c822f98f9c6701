#pragma once
#include <memory>
#include <string>

#include "engine/io/Texture2D.h"
#include "engine/render/Sprite.h"

// The app-data files of one cross-promotion page: its cached descriptor and the icon of each
// list position. Names come only from the page's fixed names and a position, so nothing from a
// download ever reaches a path. Writes are atomic (AppData).
class PromoCache {
 public:
  PromoCache(const char* descriptorFile, const char* iconPrefix, const char* page)
      : descriptorFile_(descriptorFile), iconPrefix_(iconPrefix), page_(page) {}

  const char* descriptorFile() const { return descriptorFile_; }
  std::string DescriptorPath() const;
  bool DescriptorExists() const;
  // prefix + position + ".png"; empty for a negative position.
  std::string IconName(int position) const;
  std::string IconPath(int position) const;
  bool IconExists(int position) const;
  void DeleteIcon(int position) const;

  // The icon of a file, or null when there is none. A file that is empty, does not decode or is
  // over the icon caps is deleted with a log line, so it counts as not downloaded.
  std::shared_ptr<engine::Texture2D> LoadIcon(const std::string& name) const;
  // A fresh copy of the texture's pixels as a sprite of the whole image, pivot in the centre,
  // 40 pixels per unit; null for a null or empty texture.
  static std::shared_ptr<engine::Sprite> SpriteFromTexture(const std::shared_ptr<engine::Texture2D>& texture);

 private:
  const char* descriptorFile_;
  const char* iconPrefix_;
  const char* page_;
};
