#include "driver/settings.h"

namespace driver {

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

}  // namespace driver
