#pragma once
// The coherent-noise library, included without the warnings its headers raise.

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <noise.h>
#pragma GCC diagnostic pop
