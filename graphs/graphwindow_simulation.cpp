// Simulation: the sets of a 2-D chart played one after another in the place of its first
// set, so that a family of curves shows as one moving curve.
#include "graphs/graphwindow.h"

#include "engine/datapoints.h"
#include "platform/owl/longstep.h"
#include "shell/mainapplication.h"

#include <QThread>

#include <algorithm>

bool TGraphWindow::IsSimulationReady() const {
    return Frames.count() > 0;
}

bool TGraphWindow::RunSimulation() {
    Simulating = true;
    if (!Chart2D || !IsSimulationReady() || !Data2D) {
        Simulating = false;
        return false;
    }
    CreateSimulationLabels();
    XrtSetNthSetLabel(Chart2D->GetChart(), 0, GetPartialSimulationLabel());
    // Commands run between the frames may rebuild or clear the graph, which frees the
    // frames and the data played into: the loop holds only the frame's number and ends
    // once the chart it started with is gone.
    const unsigned played = ChartsDropped;
    // It plays until it is stopped: what is opened and closed meanwhile goes at its next
    // frame, all but this window.
    TLongStep step;
    step.Hold(this);
    int number = 0;
    while (!Stop) {
        DataPnts* frame = Frames.gethead();
        for (int k = 0; frame && k < number; ++k)
            frame = frame->next;
        if (!frame)
            break;
        const int last = frame->xlist.maxfullindex();
        for (int i = 0; i <= last; ++i) {
            const Complex* x = frame->GetXDataPoint(i);
            const Complex* y = frame->GetYDataPoint(i);
            XrtDataSetXElement(Data2D->Data, 0, i, x ? x->re : Hole);
            XrtDataSetYElement(Data2D->Data, 0, i, y ? y->re : Hole);
        }
        // The chart is told of the frame at once: whatever comes next (the stop, a repaint,
        // a print or a copy run between the frames) finds it showing what its data hold.
        XrtArrDataFastUpdate(Chart2D->GetChart(), 0, last);
        number = frame->next ? number + 1 : 0;
        if (App && App->GetStopFlag())
            break;
        if (App)
            App->PumpWaitingMessages();
        QThread::msleep(static_cast<unsigned long>(SimulationDelay));
        if (ChartsDropped != played || !Chart2D || !Data2D)
            break;
    }
    Simulating = false;
    return true;
}

void TGraphWindow::SlowerSimulation() {
    if (SimulationDelay < 600)
        SimulationDelay += 50;
}

void TGraphWindow::FasterSimulation() {
    if (SimulationDelay > 0)
        SimulationDelay -= 50;
}

void TGraphWindow::CreateSimulationLabels() {
    if (SimulationLabelsMade || !Chart2D || !Data2D)
        return;
    SimulationLabelCount = XrtDataGetNSets(Data2D->Data);
    SimulationLabels.assign(SimulationLabelCount, std::nullopt);
    std::size_t longest = 0;
    for (int i = 0; i < SimulationLabelCount; ++i) {
        if (i > 0)
            XrtDataRemoveSet(Data2D->Data, 1);
        if (const char* label = XrtGetNthSetLabel(Chart2D->GetChart(), i)) {
            SimulationLabels[i] = label;
            longest = std::max(longest, SimulationLabels[i]->size());
        }
    }
    for (std::optional<std::string>& label : SimulationLabels)
        if (label)
            label->resize(longest, ' ');
    SimulationLabelsMade = true;
}

const char* TGraphWindow::GetPartialSimulationLabel() {
    if (SimulationLabels.empty() || !SimulationLabels[0])
        return nullptr;
    std::string& first = *SimulationLabels[0];
    std::size_t open = first.find(" (");
    if (open != std::string::npos && first.find(')', open) != std::string::npos) {
        std::size_t last = first.rfind('(');
        if (last > 0 && first[last - 1] == ' ')
            first.erase(last - 1);
    }
    return first.c_str();
}

void TGraphWindow::DeleteSimulationLabels() {
    SimulationLabels.clear();
    SimulationLabelsMade = false;
}
