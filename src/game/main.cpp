// Playmill: a toy-doll factory for small hands.
#include <cstdio>

int main(int, char**) {
    std::puts("Playmill");
    return 0;
}
