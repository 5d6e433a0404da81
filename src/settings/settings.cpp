#include "settings/settings.h"

namespace settings {

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

}  // namespace settings
