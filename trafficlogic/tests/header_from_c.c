/* The public header compiles as C: the records, the handle and the function types. */
#include "trafficlogic/tcas.h"

int tcas_header_from_c(void) {
  TCAS_own_input own = {0};
  TCAS_intruder_display display = {0};
  TCAS_new_fn make = 0;
  TcasLogic* handle = 0;
  (void)make;
  (void)handle;
  own.alt = 1000.0f;
  display.filled = 1;
  return (int)sizeof own + (int)sizeof display + (int)own.alt + display.filled;
}
