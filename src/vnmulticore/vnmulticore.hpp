// The multicore execution configuration of a block-diagram model, for native callers.
#pragma once

#include "vnmulticore/messages/messages.hpp"
#include "vnmulticore/model/block.hpp"
#include "vnmulticore/model/constraints.hpp"
#include "vnmulticore/model/critical_path.hpp"
#include "vnmulticore/model/critical_path_node.hpp"
#include "vnmulticore/model/multicore_config.hpp"
#include "vnmulticore/model/region.hpp"
#include "vnmulticore/model/task.hpp"
