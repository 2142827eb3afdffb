object frmWindowSetup: TfrmWindowSetup
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Window Setup'
  ClientHeight = 170
  ClientWidth = 280
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object lblHeaderColor: TLabel
    Left = 12
    Top = 16
    Caption = 'Page Header Color'
  end
  object lblHeaderClick: TLabel
    Left = 12
    Top = 32
    Caption = 'Click To Change'
  end
  object pnlHeaderColor: TPanel
    Left = 170
    Top = 12
    Width = 96
    Height = 36
    BevelOuter = bvLowered
    OnClick = pnlHeaderColorClick
  end
  object lblPageColor: TLabel
    Left = 12
    Top = 72
    Caption = 'Page Background Color'
  end
  object lblPageClick: TLabel
    Left = 12
    Top = 88
    Caption = 'Click To Change'
  end
  object pnlPageColor: TPanel
    Left = 170
    Top = 68
    Width = 96
    Height = 36
    BevelOuter = bvLowered
    OnClick = pnlPageColorClick
  end
  object btnOK: TButton
    Left = 102
    Top = 128
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
  object ColorDialog1: TColorDialog
  end
end
