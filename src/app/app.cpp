/*
 * The constructor's body binds the control events after every member has been initialised.
 */
#include "app/app.h"

#include "app/input_map.h"

namespace tz {

App::App(Host& h) : host(h) { BindControlEvents(*this); }

}  // namespace tz
