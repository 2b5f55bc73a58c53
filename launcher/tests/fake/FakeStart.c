/* A stand-in start program for the launcher's tests: writes its argument list, current folder and
   $KV_FAKE_MARK to started.txt beside itself, then waits (at most ten seconds) for a file release
   there before it writes finished.txt, so a test can tell that its starter did not wait for it. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void Beside(char* out, size_t size, const char* name)
{
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = 0;
    char* slash = strrchr(self, '/');
    if (slash)
        *slash = 0;
    snprintf(out, size, "%s/%s", self, name);
}

int main(int argc, char** argv)
{
    char path[PATH_MAX + 32], cwd[PATH_MAX];
    Beside(path, sizeof path, "started.tmp");
    FILE* f = fopen(path, "w");
    if (!f)
        return 1;
    fprintf(f, "argc=%d\n", argc);
    for (int i = 0; i < argc; ++i)
        fprintf(f, "argv[%d]=[%s]\n", i, argv[i]);
    fprintf(f, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
    const char* mark = getenv("KV_FAKE_MARK");
    fprintf(f, "mark=%s\n", mark ? mark : "");
    fclose(f);
    char done[PATH_MAX + 32];
    Beside(done, sizeof done, "started.txt");
    rename(path, done);

    char release[PATH_MAX + 32];
    Beside(release, sizeof release, "release");
    int waited = 0;
    while (access(release, F_OK) != 0 && waited < 1000) {
        usleep(10000);
        ++waited;
    }
    Beside(path, sizeof path, "finished.txt");
    f = fopen(path, "w");
    if (f) {
        fputs(waited < 1000 ? "released\n" : "timeout\n", f);
        fclose(f);
    }
    return 0;
}
