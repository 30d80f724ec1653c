// The definitions of the templates that the model classes share. Each class's source file includes
// this header and instantiates them for its class; callers of the library never see it.
#pragma once

#include "vnmulticore/model/definitions/creation.hpp"
#include "vnmulticore/model/definitions/links.hpp"
#include "vnmulticore/model/definitions/properties.hpp"
#include "vnmulticore/model/definitions/undo.hpp"
