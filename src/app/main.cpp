// Program entry (the real terminal face comes next).
#include <cstdio>

int main() {
  std::fputs("orveltan: the terminal face is not built yet\n", stderr);
  return 2;
}
