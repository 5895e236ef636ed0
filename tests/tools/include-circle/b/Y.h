#pragma once
#include "a/X.h"
