// Extensions: the toolkit's small stateless operations, all in namespace Core::Extensions — vectors, numbers
// and colours, dictionaries and random draws, the scene tree, texts, durations (sec), observable values and
// the calling-class diagnostic. Include this for all of them, or the one header you need.
#pragma once

#include "game/core/calling_class.h"
#include "game/core/collection_extensions.h"
#include "game/core/color_extensions.h"
#include "game/core/duration.h"
#include "game/core/number_extensions.h"
#include "game/core/observable_extensions.h"
#include "game/core/text_extensions.h"
#include "game/core/tree_extensions.h"
#include "game/core/vector_extensions.h"
