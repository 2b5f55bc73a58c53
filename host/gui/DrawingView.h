#pragma once
// The drawing on screen: the current space of the current drawing, painted from its scene (Scene.h) with only
// what is in view into a picture kept between paints (SceneImage.h), and the mouse as CAD users expect it: the
// wheel zooms about the cursor, the middle button drags the view, a double middle click shows everything. The
// clicks answer the request waiting: a point (snapped to the running object snaps, marked as the cursor comes
// near; a block being inserted follows the cursor), an entity under the pick box, a selection by clicks and by
// windows (left to right: what is wholly inside; right to left: what it crosses).

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "host/gui/DraftingBar.h"
#include "host/gui/DragPreview.h"
#include "host/gui/Scene.h"
#include "host/gui/SceneImage.h"
#include "host/gui/ScenePainter.h"
#include "platform/nrx/NcEdOsnap.h"
#include "platform/user/User.h"

class CGuiWindow;
class NcDbDatabase;

class CDrawingView final : public QWidget
{
public:
    explicit CDrawingView(CGuiWindow& window);
    ~CDrawingView() override;

    // Makes the scene again when the drawing changed, follows a view ZOOM set, and repaints.
    void Refresh();
    // The request the view's clicks answer (null for none).
    void Take(const UserRequest* request);
    // Enter at a selection request: the selection made (":select ..."), or nullopt when there is none.
    std::optional<std::wstring> EndSelection();
    void ZoomExtents();

    const CScene& Scene() const { return scene_; }
    // Model space on white (the View menu's setting) or, as by default, on a dark background.
    void SetWhiteModelBackground(bool white)
    {
        scene_.SetDarkModelBackground(!white);
        Refresh();
    }
    const CViewTransform& Transform() const { return view_; }
    void SetTransform(const CViewTransform& view);
    // The handles of the entities selected at the waiting selection request.
    std::vector<std::wstring> SelectedHandles() const;
    // The snap point marked at the cursor, if any.
    const std::optional<nced::SnapPoint>& SnapShown() const { return snap_; }
    // The items drawn by the last redraw of the picture (after a pan, those of the strips it drew).
    const std::vector<std::uint32_t>& Painted() const { return painted_; }

    // The aids a point given by a click goes through (step, ortho), and the grid shown.
    void SetDrafting(const CDrafting* drafting) { drafting_ = drafting; }
    // Called with the cursor's world point as it moves.
    std::function<void(double, double)> onCursor;

    // The pick box's half side (PICKBOX) and the snap aperture, in pixels.
    static constexpr int kPickBox = 3;
    static constexpr int kSnapAperture = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Mode { None, Point, Pick, Select };
    Mode ModeOf(const UserRequest* request) const;
    UserPoint WorldOf(QPointF pixel) const;
    // The items whose boxes come within the radius (pixels) of the pixel, and the pixel's world point.
    UserPoint Near(QPointF pixel, double radius, std::vector<std::uint32_t>& items) const;
    // The item nearest the pixel within the pick box, or -1.
    int ItemAt(QPointF pixel) const;
    // The nearest snap point the running modes find within the aperture.
    std::optional<nced::SnapPoint> SnapAt(QPointF pixel) const;
    // The world point a click there gives: snapped, else on the step, then held orthogonal to the base.
    UserPoint PointAt(QPointF pixel) const;
    void Clicked(QPointF pixel);
    void PaintGrid(QPainter& painter);
    // At the command prompt: a click on an entity shows its grips; a press on a grip edits it (GRIPEDIT),
    // the grip then following the cursor to where the button is let go, or to the point clicked next.
    void ClickedAtPrompt(QPointF pixel);
    void PaintGrips(QPainter& painter);
    void SelectRectangle(QPointF from, QPointF to);
    void FollowViewport();
    void PaintOverlay(QPainter& painter);

    // A floating viewport of the layout shown: its rectangle on paper and the model view it shows.
    struct Viewport
    {
        CSceneBox paper;
        double viewX, viewY, scale;  // the model point at the centre; paper units per model unit
    };
    void ReadViewports(NcDbDatabase* db);
    void PaintViewports(QPainter& painter, const QRect& rect);

    CGuiWindow& window_;
    CScene scene_;
    CScene model_;                  // model space, while a layout is shown
    NcDbDatabase* shownDb_ = nullptr;
    NcDbObjectId shownSpace_;
    std::vector<Viewport> viewports_;
    CSceneBox sheet_;               // the layout's sheet (its own viewport), while a layout is shown
    CViewTransform view_;
    CSceneImage picture_;           // the scenes as last drawn, under what follows the cursor
    bool fitted_ = false;
    const UserRequest* request_ = nullptr;
    const CDrafting* drafting_ = nullptr;
    std::vector<std::uint32_t> painted_;
    std::set<std::uint32_t> selected_;
    std::wstring gripHandle_;              // the entity whose grips are shown (empty: none)
    std::vector<NcGePoint3d> grips_;
    // The view ZOOM last set in the drawing (centre and height), followed when it changes.
    double vpX_ = 0, vpY_ = 0, vpH_ = 0;

    QPointF cursor_;
    bool inside_ = false;
    std::optional<nced::SnapPoint> snap_;
    CDragPreview drag_;             // the block following the cursor at the waiting point request
    bool panning_ = false;
    QPoint panFrom_;
    std::optional<QPointF> corner_;   // the first corner of a selection window
    std::optional<QPointF> gripPressed_;  // where the button went down on a grip, until it is let go
    bool dragged_ = false;
};
