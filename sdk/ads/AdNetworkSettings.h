#pragma once
#include <nlohmann/json_fwd.hpp>

namespace sdk {

// What the simulated ad network does with a show.
enum class AdShowOutcome {
  Watched,       // the ad plays to its end (a rewarded video pays), then closes
  ClosedEarly,   // the viewer closes it halfway, before any reward
  FailedToShow,  // the network reports a show failure; nothing appears
};

// The simulated ad network's settings: the "ads" section of the services settings file.
struct AdNetworkSettings {
  bool fill = true;           // "fill": whether a load finds an ad
  double loadSeconds = 1.0;   // "load_seconds": real time from a load request to its outcome
  double adSeconds = 5.0;     // "ad_seconds": the length of an interstitial or a rewarded video
  AdShowOutcome showOutcome = AdShowOutcome::Watched;  // "show_outcome": "watched", "closed_early",
                                                       // "failed_to_show"

  // Reads a section; a key that is missing keeps its default, and a value of the wrong type, a
  // negative or over-long time (more than an hour) or an unknown outcome name is refused with one log
  // line and keeps its default. A section that is not an object gives the defaults.
  static AdNetworkSettings FromJson(const nlohmann::json& section);
};

}  // namespace sdk
