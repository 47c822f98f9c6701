/*
 * Records that the player chose to rate, opens the app's store page and closes the dialog. The
 * marker is written first and the dialog closes last, whether or not the link was opened.
 */
#include "game/services/RateUsDialog.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"

ENGINE_REGISTER(RateUsDialog) { t.Method("RateUs", &RateUsDialog::RateUs); }

void RateUsDialog::RateUs() {
  engine::PlayerPrefs::SetInt("RateUs", kMarker);
  // The running app's own identifier (a deployment setting), never one built in here.
  const std::string link = engine::AppIdentity::StoreLink(engine::AppIdentity::packageName());
  std::string why;
  // A refused link is logged with the reason that IsAllowed put into why.
  if (engine::UrlOpener::IsAllowed(link, why)) engine::Services::Get().urlOpener().OpenURL(link);
  else engine::Log::Error("RateUsDialog: the store link is refused (" + why + "); nothing is opened");
  gameObject()->SetActive(false);
}
