object frmWindowPositionSize: TfrmWindowPositionSize
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'Window Position / Size'
  ClientHeight = 176
  ClientWidth = 300
  Font.Name = 'MS Sans Serif'
  Font.Size = 8
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 13
  object grpPosition: TGroupBox
    Left = 8
    Top = 8
    Width = 136
    Height = 120
    Caption = 'Screen Position'
    object lblLeft: TLabel
      Left = 12
      Top = 28
      Caption = 'Left:'
    end
    object edtLeft: TEdit
      Left = 60
      Top = 24
      Width = 64
      Height = 21
    end
    object lblTop: TLabel
      Left = 12
      Top = 68
      Caption = 'Top:'
    end
    object edtTop: TEdit
      Left = 60
      Top = 64
      Width = 64
      Height = 21
    end
  end
  object grpSize: TGroupBox
    Left = 156
    Top = 8
    Width = 136
    Height = 120
    Caption = 'Window Size'
    object lblWidth: TLabel
      Left = 12
      Top = 28
      Caption = 'Width:'
    end
    object edtWidth: TEdit
      Left = 60
      Top = 24
      Width = 64
      Height = 21
    end
    object lblHeight: TLabel
      Left = 12
      Top = 68
      Caption = 'Height:'
    end
    object edtHeight: TEdit
      Left = 60
      Top = 64
      Width = 64
      Height = 21
    end
  end
  object btnOK: TButton
    Left = 112
    Top = 140
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = mrOk
  end
end
