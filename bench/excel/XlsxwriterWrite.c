/* The C peer of excel_write_bench: Debian's libxlsxwriter in its constant-memory mode (each row written out as
 * the next begins) writes the same texts and closes the workbook. Prints the seconds taken and the process's
 * peak (MB). Usage: xlsxwriter_write ROWS OUT */
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <xlsxwriter.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: xlsxwriter_write ROWS OUT\n");
    return 2;
  }
  const int rows = atoi(argv[1]);
  const double start = Now();
  lxw_workbook_options options = {.constant_memory = LXW_TRUE};
  lxw_workbook* book = workbook_new_opt(argv[2], &options);
  if (!book) return 1;
  lxw_worksheet* sheet = workbook_add_worksheet(book, NULL);
  char text[64];
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= 12; ++c) {
      snprintf(text, sizeof text, "Кабель ВВГнг %d-%d", r, c);
      worksheet_write_string(sheet, (lxw_row_t)(r - 1), (lxw_col_t)(c - 1), text, NULL);
    }
  if (workbook_close(book) != LXW_NO_ERROR) return 1;
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  printf("%.6f %.1f\n", Now() - start, usage.ru_maxrss / 1024.0);
  return 0;
}
