// The system date: the host's local date.
#pragma once

namespace platform {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

Date LocalDate();

}  // namespace platform
