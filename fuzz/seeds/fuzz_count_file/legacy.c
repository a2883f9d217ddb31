/* 旧システムから移した見出しの表示 */
#include <stdio.h>

// 画面に出す見出し
static const char *s = "表"; // 表の見出し

int main(void)
{
    /* ソ、表、能、予: 第二バイトが 0x5C の文字 */
    printf("%s\n", s);
    printf("予定表\n"); // 終わり
    return 0;
}
