#include "app/App.h"

#include <cstdio>

namespace app {
int run(int, char**) {
    std::puts("tezrin");
    return 0;
}
}  // namespace app
