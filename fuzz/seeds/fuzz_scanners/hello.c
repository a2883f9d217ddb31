/*
 * hello.c: prints a greeting, then a line that only looks like comments.
 */
#include <stdio.h>

#include "greeting.h"

// Inside a string these markers open nothing.
static const char *markers = "/* not a comment */ // nor this";

int main(void)
{
    /* one greeting per run */
    printf("%s\n", greeting_text());
    printf("%s\n", markers); // still code before the comment
    return 0;
}
