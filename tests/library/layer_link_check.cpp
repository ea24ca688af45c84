// The program of the per-layer link checks: it calls nothing itself, the
// whole of one layer's library is linked into it with the layers below.
int main() { return 0; }
