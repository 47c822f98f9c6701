#pragma once

namespace engine {

// How the device reaches the internet, in the three states game code distinguishes.
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// The reachability query. By default it asks the system whether any non-loopback interface is up
// with an address; a setting (tests, an --offline run) fixes the answer instead. With the setting
// at NotReachable every HTTP request fails at once, as it would on a device without network.
class Network {
 public:
  static NetworkReachability internetReachability();
  static void SetReachability(NetworkReachability value);
  static void ClearReachabilitySetting();
  static bool hasReachabilitySetting();
  static NetworkReachability DetectReachability();
};

}  // namespace engine
