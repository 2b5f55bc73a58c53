// The view's kept picture: a view panned by the middle button, which moves what is drawn and draws only the
// strips that come into view, shows what a whole redraw of the same view shows. Each case saves both.

#include <algorithm>
#include <cstdlib>
#include <filesystem>


#include "host/Session.h"
#include "host/gui/tests/GuiTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

using namespace guitest;

namespace {

int Channels(const QColor& p, const QColor& q)
{
    return std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
}

// The pixels of the picture that the other picture has nowhere within a pixel of them: what the smoothing of
// an edge cannot account for (it moves an end or an edge by a pixel where a coordinate lies on a pixel's
// border); an entity missing or misplaced leaves many.
int Unlike(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            bool near = false;
            for (int v = -1; v <= 1 && !near; ++v)
                for (int u = -1; u <= 1 && !near; ++u)
                    near = b.valid(x + u, y + v) && Channels(p, b.pixelColor(x + u, y + v)) <= 8;
            n += near ? 0 : 1;
        }
    return n;
}

TEST_F(WindowTest, APannedViewShowsWhatAWholeRedrawOfItShows)
{
    struct Case {
        const char* file;
        double zoom;  // of the drawing shown whole: above 1 some of it starts outside, far below 1 all is tiny
        const char* name;
    } cases[] = {
        {"platform/nrx/tests/every-kind.dxf", 3, "every-kind-panned"},
        {"platform/nrx/tests/looks.dxf", 2.5, "looks-panned"},
        {"platform/nrx/tests/every-kind.dxf", 0.08, "every-kind-panned-small"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kvhost::OpenDocument((std::filesystem::path(kvtest::SourceDir()) / c.file).wstring()));
        Window().Refresh();
        View().ZoomExtents();
        CViewTransform t = View().Transform();
        const double cx = View().width() / 2.0, cy = View().height() / 2.0;
        t.ox = cx - (cx - t.ox) * c.zoom, t.oy = cy - (cy - t.oy) * c.zoom, t.scale *= c.zoom;
        View().SetTransform(t);
        QApplication::processEvents();

        // One step longer than the view is wide and back, then steps of every direction as a hand makes them,
        // each painted before the next.
        QPointF at(View().width() / 2.0, View().height() / 2.0);
        Mouse(View(), QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, at);
        const QPointF steps[] = {{-2000, 0}, {1990, 30}, {40, 0}, {-17, 23}, {0, -41}, {-93, -7}, {61, 58}, {3, -1}};
        for (const QPointF& step : steps) {
            at += step;
            Mouse(View(), QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, at);
            QApplication::processEvents();
        }
        Mouse(View(), QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, at);
        QApplication::processEvents();
        const QImage panned = Screenshot(View(), c.name);

        // The same view drawn whole: another zoom first, then this view again.
        const CViewTransform shown = View().Transform();
        CViewTransform other = shown;
        other.scale *= 2;
        View().SetTransform(other);
        QApplication::processEvents();
        View().SetTransform(shown);
        QApplication::processEvents();
        const QImage whole = Screenshot(View(), std::string(c.name) + "-whole");
        EXPECT_EQ(Unlike(panned, whole), 0);
        EXPECT_EQ(Unlike(whole, panned), 0);
    }
}

} // namespace
