// 長さに単位を付けて表示する (UTF-8 のサンプル)
#include <iostream>
#include <string>

/*
 * 全角スペースだけの次の行は空白行として数える。
　
 */
namespace {

std::string WithUnit(int meters)
{
    return std::to_string(meters) + " メートル";  // 単位は全角で付ける
}

}  // namespace

int main()
{
    std::cout << WithUnit(42) << "\n";
    return 0;
}
