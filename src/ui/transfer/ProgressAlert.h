#pragma once

#include "core/common/Observable.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velantro {

class EQSliderWidget;
class WindowContext;

// The progress window's content: title, line, status and the bar in its
// progress form. It follows the observables while they live.
class ProgressAlert : public QWidget {
    Q_OBJECT
public:
    ProgressAlert(WindowContext& context, const QString& title, const QString& status,
                  Observable<QString>* liveStatus, Observable<double>& percent,
                  QWidget* parent = nullptr);

    QString statusText() const;
    double shownPercent() const;
    EQSliderWidget* bar() const { return m_bar; }

private:
    QLabel* m_status = nullptr;
    EQSliderWidget* m_bar = nullptr;
    QPointer<Observable<QString>> m_liveStatus;
    QPointer<Observable<double>> m_percent;
};

} // namespace velantro
