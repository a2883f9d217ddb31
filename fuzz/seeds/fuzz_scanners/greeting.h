#ifndef GREETING_H
#define GREETING_H

/* The text hello.c prints. */
static inline const char *greeting_text(void)
{
    return "Hello, world"; /* the caller adds the newline */
}

#endif /* GREETING_H */
