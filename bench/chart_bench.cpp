// The results window's chart drawn from a count of generated files, as the
// window draws it when the chart is shown or resized: the chart's data
// made from the files and their totals by kind (which the window holds
// already; made first, timed apart), laid out, and painted into an image
// of the window's size, in the template font. Prints the median and the
// slowest of each step and of the draw.
//   ruvo-chart-bench [FILES [ROUNDS [WIDTH HEIGHT]]]   (10000 20 800 500)
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "results/chart_data.h"
#include "results/chart_layout.h"
#include "results/result_list.h"
#include "ui/chart_view.h"
#include "ui/window_builder.h"

namespace ruvo {
namespace {

constexpr const char* kExtensions[] = {".c", ".h", ".cpp", ".hpp", ".java", ".html", ".py", ".sh", ".js", ".xml"};

// The same files every run: counts from a fixed linear congruential sequence.
std::vector<FileResult> GeneratedFiles(int count)
{
    std::vector<FileResult> files;
    files.reserve(static_cast<std::size_t>(count));
    unsigned long long state = 12345;
    const auto next = [&state](int below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int64_t>((state >> 33) % static_cast<unsigned long long>(below));
    };
    for (int i = 0; i < count; ++i) {
        const std::string path = "/tree/d" + std::to_string(i / 100) + "/f" + std::to_string(i) +
                                 kExtensions[next(static_cast<int>(std::size(kExtensions)))];
        CountedFile counted;
        counted.sourceLines = next(2000);
        counted.commentLines = next(800);
        counted.blankLines = next(300);
        counted.totalLines = counted.sourceLines + counted.commentLines + counted.blankLines;
        files.push_back(FileResultOf(path, counted, true));
    }
    return files;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Report(const char* step, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-8s median %8.3f ms   slowest %8.3f ms\n", step, times[times.size() / 2] * 1e3, times.back() * 1e3);
}

}  // namespace
}  // namespace ruvo

int main(int argc, char** argv)
{
    using namespace ruvo;
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
    const int width = argc > 4 ? std::atoi(argv[3]) : 800;
    const int height = argc > 4 ? std::atoi(argv[4]) : 500;
    if (files < 0 || rounds < 1 || width < 1 || height < 1) {
        std::fprintf(stderr, "usage: ruvo-chart-bench [FILES [ROUNDS [WIDTH HEIGHT]]]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallTemplateFont();
    const QFont font = TemplateFont();

    const std::vector<FileResult> run = GeneratedFiles(files);
    QImage image(width, height, QImage::Format_RGB32);
    std::vector<double> totals, data, layout, paint, draw;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        const std::vector<FileResult> counted = CountedOnly(run);
        const std::vector<KindRow> kinds = KindRowsOf(RunTotalsOf(counted), CountingRules::Standard);
        totals.push_back(Seconds(start));
        const auto made = Clock::now();
        const ChartData chart = CountChart(kinds, counted, CountingRules::Standard);
        data.push_back(Seconds(made));
        const auto laid = Clock::now();
        const ChartPicture picture = LayOutChart(chart, width, height, ChartFontOf(font, &image));
        layout.push_back(Seconds(laid));
        const auto painted = Clock::now();
        {
            QPainter painter(&image);
            painter.setFont(font);
            PaintChart(picture, painter);
        }
        paint.push_back(Seconds(painted));
        draw.push_back(Seconds(made));
    }
    std::printf("chart of %d files, %d kinds, %dx%d, %d rounds\n", files, static_cast<int>(std::size(kExtensions)), width,
                height, rounds);
    Report("totals", totals);
    Report("data", data);
    Report("layout", layout);
    Report("paint", paint);
    Report("draw", draw);
    return 0;
}
