#pragma once
#include "b/Y.h"
